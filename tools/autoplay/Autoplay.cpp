/*
 * Walks a launched game from the main menu to the hub and through the chosen activities, adding a
 * line to the report for each step. runAutoplay makes one Bot, which enters an activity, hands the
 * host to the routine registered for it and then taps home. Each visit starts from the hub, so
 * after a failed one the loop waits for the hub before going on. The waits for scenes, fades and
 * the reward video have time limits, so a missing scene ends in a "stuck" line.
 */
#include "tools/autoplay/Autoplay.h"

#include <map>

#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Settings.h"
#include "shell/GamePlaySceneSelection.h"
#include "shell/MainMenu.h"
#include "shell/SettingsKeys.h"
#include "tools/autoplay/ActivityBots.h"
#include "tools/autoplay/BotKit.h"

namespace {

// Limits in seconds of simulated time. The loops that count frames multiply by 30, as the host's
// frame is 1/30 s.
constexpr double kLaunchTimeout = 15.0;
constexpr double kSceneTimeout = 5.0;
constexpr double kFadeTimeout = 2.0;
constexpr double kRewardTimeout = 10.0;
// A stay, not a limit: how long an activity without a routine runs before the bot leaves it.
constexpr double kIdleActivitySeconds = 2.0;
// A child waits a moment before tapping what it sees.
constexpr double kThinkSeconds = 0.5;

// Filled from activityBots() on first use, so a registration made at any point finds the table
// ready and replaces the built-in row of that name. A row with no routine is left out, which
// visit() reports as "no bot".
std::map<std::string, ActivityBot>& bots() {
    static std::map<std::string, ActivityBot> registered = [] {
        std::map<std::string, ActivityBot> table;
        for (const ActivityBotRow& row : activityBots())
            if (row.play != nullptr) table[row.activity] = row.play;
        return table;
    }();
    return registered;
}

class Bot {
  public:
    Bot(easel::HeadlessHost& host, std::string& report) : host_(host), report_(report) {}

    void note(const std::string& line) { report_ += line + "\n"; }

    // Returns false so that a caller can report and give up in one statement.
    bool fail(const std::string& line) {
        note("stuck: " + line);
        return false;
    }

    // The scene is running and its fade has ended.
    bool reach(const std::string& className, double timeout) {
        if (!host_.advanceUntilScene(className, timeout))
            return fail("no " + className + " within the time-out");
        // The class name can match while the fade is still running, so this waits for the change
        // to finish before anything is tapped. The limit is 2.0 * 30 = 60, so it fails at frames
        // 61, after 61 steps.
        for (int frames = 0; easel::Director::instance().isSceneChangePending(); ++frames) {
            if (frames > kFadeTimeout * 30) return fail("the fade into " + className + " never ended");
            host_.step();
        }
        note("at " + className + " (t=" + std::to_string(host_.time()) + " s)");
        return true;
    }

    bool tapNode(const std::string& path) {
        const easel::Node* node = host_.findNode(path);
        if (node == nullptr) return fail("no node \"" + path + "\" in " + host_.runningSceneClass());
        host_.tap(easel::HeadlessHost::worldCentre(node));
        // Runs one frame after the tap, so the game has moved on before the caller looks at it.
        host_.step();
        return true;
    }

    bool toHub() {
        if (!reach(MainMenu::kClassName, kLaunchTimeout)) return false;
        host_.advance(MainMenu::kIntroSeconds + kThinkSeconds);
        if (!tapNode("playBtn")) return false;
        return reach(GamePlaySceneSelection::kClassName, kSceneTimeout);
    }

    bool unlockDressUp() {
        // Once the setting is true no video is needed, so a later round goes straight on.
        if (easel::Settings::instance().getBoolForKey(keys::video10Viewed)) return true;
        note("dressup is locked: watching the reward video");
        if (!tapNode("btn6")) return false;
        // The setting turning true is the only sign of success. The limit is 10.0 * 30 = 300
        // frames, about ten simulated seconds.
        for (int frames = 0; !easel::Settings::instance().getBoolForKey(keys::video10Viewed); ++frames) {
            if (frames > kRewardTimeout * 30) return fail("the reward video never reported back");
            host_.step();
        }
        // Waits a full poll interval beyond the setting's change, plus the usual pause, before the
        // activity's button is tapped.
        host_.advance(GamePlaySceneSelection::kPollSeconds + kThinkSeconds);
        return true;
    }

    bool visit(const HubActivity& activity) {
        // An activity with no scene to create counts as a success, so it does not fail the run.
        if (activity.createScene == nullptr) {
            note(std::string(activity.name) + ": not built yet (" + activity.className + ")");
            return true;
        }
        if (activity.name == std::string("dressup") && !unlockDressUp()) return false;
        host_.advance(kThinkSeconds);
        if (!tapNode(activity.button)) return false;
        if (!reach(activity.className, kSceneTimeout)) return false;

        // A routine that fails does not end the visit: the bot still goes home, so the next
        // activity can start from the hub.
        bool played = true;
        if (auto found = bots().find(activity.name); found != bots().end()) {
            std::string notes;
            played = found->second(host_, notes);
            // Adds a line break only when the routine's notes lack one, which keeps the report at
            // one entry per line.
            if (!notes.empty()) report_ += notes + (notes.back() == '\n' ? "" : "\n");
            note(std::string(activity.name) +
                 (played ? ": played to its end" : ": the bot could not finish"));
        } else {
            host_.advance(kIdleActivitySeconds);
            note(std::string(activity.name) + ": no bot, looked around and left");
        }

        if (BotKit::homeButton() == nullptr) return fail(std::string(activity.name) + " has no home button");
        // The activity may hold touches locked during its own animations; a child just tries again.
        std::string ignored;
        BotKit kit(host_, ignored, activity.name);
        // Up to 20 taps, 0.5 s apart, so about ten seconds of trying. It stops as soon as a scene
        // change is pending, so the button is not tapped again during the fade.
        for (int attempt = 0; attempt < 20 && !easel::Director::instance().isSceneChangePending();
             ++attempt) {
            kit.tapHome();
            if (!easel::Director::instance().isSceneChangePending()) host_.advance(kThinkSeconds);
        }
        // The return to the hub is checked first, so it happens and is reported even when the
        // routine failed.
        return reach(GamePlaySceneSelection::kClassName, kSceneTimeout) && played;
    }

  private:
    easel::HeadlessHost& host_;
    std::string& report_;
};

}  // namespace

void registerActivityBot(const std::string& activity, ActivityBot bot) { bots()[activity] = std::move(bot); }

bool runAutoplay(easel::HeadlessHost& host, const std::vector<std::string>& activities, std::string& report) {
    Bot bot(host, report);
    if (!bot.toHub()) return false;

    std::vector<const HubActivity*> chosen;
    if (activities.empty()) {
        // These pointers are used after this loop, so the hub's activity list must outlive it.
        for (const HubActivity& activity : GamePlaySceneSelection::activities()) chosen.push_back(&activity);
    } else {
        for (const std::string& name : activities) {
            // An unknown name is noted and left out; it does not make the run fail.
            if (const HubActivity* activity = GamePlaySceneSelection::findActivity(name))
                chosen.push_back(activity);
            else
                bot.note(name +
                         ": no such activity (cleaning, drawing, dressup, eating, instruments, puzzle)");
        }
    }

    bool ok = true;
    for (const HubActivity* activity : chosen) {
        if (!bot.visit(*activity)) {
            ok = false;
            // When the director has been asked to end, no hub will come back, so the remaining
            // activities are dropped but the closing line is still written.
            if (easel::Director::instance().isEndRequested()) break;
            // Back on the hub if possible, so the next activity still gets its turn.
            if (!host.advanceUntilScene(GamePlaySceneSelection::kClassName, kSceneTimeout)) return false;
        }
    }
    // The run ends where the child is left: in the hub, its ring on the last activity played.
    bot.note(ok ? "autoplay: done" : "autoplay: done, with failures");
    return ok;
}
