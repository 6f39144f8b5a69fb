#pragma once
// How far a long headless run is (--frames, --video, --loops), said on stderr: on a terminal about
// once a second of wall time, otherwise (a log file, a pipe) one line as each activity starts, so a
// log stays short and reads the same on every machine.
//
//   chalkwick: 42% of the game time, t=25.2 of 60.0 s
//   chalkwick: 36%, round 2 of 5, activity 1 of 3 (puzzle), t=226.4 s

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace player {

struct ProgressPlan {
    double endSeconds = 0.0;  // the game time the run stops at; 0 when it is not known (autoplay, script)
    // Autoplay's activities of one round, by autoplay name, in the order played; empty without autoplay.
    std::vector<std::string> activities;
    int rounds = 1;
};

class RunProgress {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kTerminalInterval{1000};

    // `clock` is the wall clock of the terminal form (a test's own in tests).
    RunProgress(std::FILE* out, bool terminal, ProgressPlan plan,
                Clock clock = std::chrono::steady_clock::now);

    // Each round of autoplay, from 1, before it is played.
    void roundStarted(int round);
    // After every frame: the game time and the running scene's class (its layer's).
    void afterFrame(double time, const std::string& sceneClass);

  private:
    void print(double time);
    std::string activityNameOf(const std::string& sceneClass) const;

    std::FILE* out_;
    bool terminal_;
    ProgressPlan plan_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastLine_;
    std::string lastScene_;
    int round_ = 1;
    int activityIndex_ = 0;    // activities started this round
    std::string activity_;     // the one running or last left
    bool inActivity_ = false;  // an activity's scene runs
};

}  // namespace player
