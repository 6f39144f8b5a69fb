/*
 * Turns the stream of finished frames into short progress lines on the given output. Each frame's
 * scene class is looked up in the activity table, and a change of class moves the activity count
 * that the percentage is worked out from. A round has to be announced before its frames, since
 * that sets the count back to zero.
 */
#include "app/player/RunProgress.h"

#include <algorithm>

#include "activities/ActivityTable.h"

namespace player {

// The clock is declared before the last-line time, so it is ready to be called here; the first
// terminal line waits a full interval from this moment.
RunProgress::RunProgress(std::FILE* out, bool terminal, ProgressPlan plan, Clock clock)
    : out_(out), terminal_(terminal), plan_(std::move(plan)), clock_(std::move(clock)), lastLine_(clock_()) {}

void RunProgress::roundStarted(int round) {
    round_ = round;
    activityIndex_ = 0;
}

std::string RunProgress::activityNameOf(const std::string& sceneClass) const {
    const ActivityRow* activity = findActivityByClass(sceneClass);
    return activity != nullptr ? activity->name : std::string();
}

void RunProgress::afterFrame(double time, const std::string& sceneClass) {
    bool activityStarted = false;
    // Only a change of class counts, so an activity followed directly by a scene of the same class
    // is not counted twice.
    if (sceneClass != lastScene_) {
        lastScene_ = sceneClass;
        std::string name = activityNameOf(sceneClass);
        inActivity_ = !name.empty();
        if (inActivity_) {
            activity_ = std::move(name);
            ++activityIndex_;
            activityStarted = true;
        }
    }
    if (!terminal_) {
        if (activityStarted) print(time);
        return;
    }
    const auto now = clock_();
    if (now - lastLine_ < kTerminalInterval) return;
    lastLine_ = now;
    print(time);
}

void RunProgress::print(double time) {
    const int activities = static_cast<int>(plan_.activities.size());
    const int rounds = std::max(1, plan_.rounds);
    std::vector<std::string> parts;
    char text[96];
    if (activities > 0) {
        // Activities finished, of every round's: how much game time each takes is not known beforehand.
        const int finished = std::clamp(activityIndex_ - (inActivity_ ? 1 : 0), 0, activities);
        // The running activity is not finished yet: in round 2 of 2, with the second of 3 running,
        // 100 * (3 + 1) / 6 gives 66%.
        std::snprintf(text, sizeof text, "%d%%",
                      100 * ((round_ - 1) * activities + finished) / (rounds * activities));
        parts.push_back(text);
    } else if (plan_.endSeconds > 0.0) {
        std::snprintf(text, sizeof text, "%d%% of the game time",
                      static_cast<int>(100.0 * std::clamp(time / plan_.endSeconds, 0.0, 1.0)));
        parts.push_back(text);
    }
    if (rounds > 1) {
        std::snprintf(text, sizeof text, "round %d of %d", round_, rounds);
        parts.push_back(text);
    }
    if (inActivity_ && activities > 0) {
        // Entering an activity's scene again in the same round can take the count past the plan,
        // hence the cap.
        std::snprintf(text, sizeof text, "activity %d of %d (%s)", std::min(activityIndex_, activities),
                      activities, activity_.c_str());
        parts.push_back(text);
    } else if (inActivity_) {
        parts.push_back("activity " + activity_);
    }
    if (plan_.endSeconds > 0.0)
        std::snprintf(text, sizeof text, "t=%.1f of %.1f s", time, plan_.endSeconds);
    else
        std::snprintf(text, sizeof text, "t=%.1f s", time);
    parts.push_back(text);

    std::string line = "chalkwick:";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? " " : ", ") + parts[i];
    line += "\n";
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
}

}  // namespace player
