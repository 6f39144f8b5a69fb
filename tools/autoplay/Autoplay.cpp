/*
 * Walks the running game from its loading screen to the hub, then in and out of each chosen
 * activity, writing a line per step to the report. The bots fill a registry by activity name;
 * runAutoplay picks the table rows and hands each to Bot::visit, which enters the activity, calls
 * its registered routine and taps home. Failures come in two kinds that are kept apart throughout:
 * the game not getting where it should, which marks the Bot as stuck, and a routine that returned
 * false or is absent. Every visit must begin in the hub, so each one ends by returning there.
 */
#include "tools/autoplay/Autoplay.h"

#include <map>

#include "activities/ActivityTable.h"
#include "bridge/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Settings.h"
#include "shell/GamePlaySceneSelection.h"
#include "shell/MainMenu.h"
#include "tools/autoplay/BotKit.h"

namespace {

// These limits count simulated seconds, so a slow machine does not make a run fail.
constexpr double kLaunchTimeout = 15.0;
constexpr double kSceneTimeout = 5.0;
// Multiplied by 30 frames a second, this and the reward limit become frame counts: 2.0 gives 60
// and 10.0 gives 300.
constexpr double kFadeTimeout = 2.0;
constexpr double kRewardTimeout = 10.0;
// A child waits a moment before tapping what it sees.
constexpr double kThinkSeconds = 0.5;

// Filled while the program starts, by the bots' own files.
std::map<std::string, ActivityBot>& bots() {
    // A local static is built on first use, so a bot that registers during static initialisation
    // finds the map ready whatever order the files are initialised in.
    static std::map<std::string, ActivityBot> registered;
    return registered;
}

std::string activityNames() {
    std::string names;
    for (const ActivityRow& activity : activityTable())
        names += (names.empty() ? "" : ", ") + std::string(activity.name);
    return names;
}

// One run's walk through the game. It borrows the host and the report, so both must outlive it,
// and its stuck flag is never cleared: a single game failure marks the whole run.
class Bot {
  public:
    Bot(easel::HeadlessHost& host, std::string& report) : host_(host), report_(report) {}

    void note(const std::string& line) { report_ += line + "\n"; }

    // Returns false so that a step can record its failure and leave in one statement.
    bool fail(const std::string& line) {
        note("stuck: " + line);
        stuck_ = true;
        return false;
    }

    // Some step of the game itself failed, not just an activity's bot.
    bool stuck() const { return stuck_; }

    // The scene is running and its fade has ended.
    bool reach(const std::string& className, double timeout) {
        if (!host_.advanceUntilScene(className, timeout))
            return fail("no " + className + " within the time-out");
        // A new scene can be running while its fade is still pending, and a tap made then could be
        // lost. The loop steps until the change is over and gives up once more than 60 frames have
        // passed.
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
        // The extra frame lets the game act on the tap before the caller looks at the result.
        host_.step();
        return true;
    }

    bool toHub() {
        if (!reach(MainMenu::kClassName, kLaunchTimeout)) return false;
        // The menu's intro has to finish before the play button is tapped.
        host_.advance(MainMenu::kIntroSeconds + kThinkSeconds);
        if (!tapNode("playBtn")) return false;
        return reach(GamePlaySceneSelection::kClassName, kSceneTimeout);
    }

    // A child taps the locked button, watches the reward video and waits for the hub to see it.
    bool unlock(const ActivityRow& activity) {
        // One setting stands for every locked activity, so after the first video this returns at
        // once for the others, and also when an earlier run had stored it.
        if (easel::Settings::instance().getBoolForKey(keys::video10Viewed)) return true;
        note(std::string(activity.name) + " is locked: watching the reward video");
        if (!tapNode(activity.button)) return false;
        for (int frames = 0; !easel::Settings::instance().getBoolForKey(keys::video10Viewed); ++frames) {
            if (frames > kRewardTimeout * 30) return fail("the reward video never reported back");
            host_.step();
        }
        // The hub notices the setting only when it polls, so a full poll interval passes before
        // the button is tapped again.
        host_.advance(GamePlaySceneSelection::kPollSeconds + kThinkSeconds);
        return true;
    }

    // True only when the routine played the activity to its end and the child came back to the
    // hub. A routine that fails does not cut the visit short: the way home is still taken, so that
    // the next activity can start.
    bool visit(const ActivityRow& activity) {
        if (activity.entry == HubEntry::LockedUntilRewardVideo && !unlock(activity)) return false;
        host_.advance(kThinkSeconds);
        if (!tapNode(activity.button)) return false;
        if (!reach(activity.className, kSceneTimeout)) return false;

        bool played = false;
        // An empty std::function tests false, so an activity without a bot is entered and left
        // with played still false.
        if (const ActivityBot bot = activityBot(activity.name)) {
            std::string notes;
            played = bot(host_, notes);
            // Adds a line break only if the notes lack one, so the next report line starts on its
            // own line.
            if (!notes.empty()) report_ += notes + (notes.back() == '\n' ? "" : "\n");
            note(std::string(activity.name) +
                 (played ? ": played to its end" : ": the bot could not finish"));
        } else {
            note(std::string(activity.name) + ": no bot registered");
        }

        if (BotKit::homeButton() == nullptr) return fail(std::string(activity.name) + " has no home button");
        // The activity may hold touches locked during its own animations; a child just tries again.
        std::string ignored;
        BotKit kit(host_, ignored, activity.name);
        // Stops as soon as a tap has started a scene change, since a further tap would land in the
        // fade. If all 20 tries fail, the reach below times out and records it.
        for (int attempt = 0; attempt < 20 && !easel::Director::instance().isSceneChangePending();
             ++attempt) {
            kit.tapHome();
            if (!easel::Director::instance().isSceneChangePending()) host_.advance(kThinkSeconds);
        }
        // reach comes first in the condition, so the return to the hub is awaited even when the
        // activity was not played to its end.
        return reach(GamePlaySceneSelection::kClassName, kSceneTimeout) && played;
    }

  private:
    easel::HeadlessHost& host_;
    std::string& report_;
    bool stuck_ = false;
};

}  // namespace

bool registerActivityBot(const std::string& activity, ActivityBot bot) {
    if (findActivity(activity) == nullptr) {
        easel::Log::error("autoplay: no activity \"%s\" for a bot (%s)", activity.c_str(),
                          activityNames().c_str());
        return false;
    }
    // Assigning through the index replaces a bot already registered under that name.
    bots()[activity] = std::move(bot);
    return true;
}

ActivityBot activityBot(const std::string& activity) {
    const auto found = bots().find(activity);
    return found != bots().end() ? found->second : ActivityBot();
}

bool runAutoplay(easel::HeadlessHost& host, const std::vector<std::string>& activities, std::string& report,
                 AutoplayOutcome* outcome) {
    AutoplayOutcome ignored = AutoplayOutcome::Done;
    AutoplayOutcome& result = outcome != nullptr ? *outcome : ignored;
    // Set before anything can fail, so the early returns below need no outcome of their own; it is
    // overwritten only at the end. A caller that passes no outcome gets the local one.
    result = AutoplayOutcome::Stuck;
    Bot bot(host, report);
    // A second round starts where the first one left the child: in the hub.
    if (host.runningSceneClass() != GamePlaySceneSelection::kClassName && !bot.toHub()) return false;

    std::vector<const ActivityRow*> chosen;
    if (activities.empty()) {
        for (const ActivityRow& activity : activityTable()) chosen.push_back(&activity);
    } else {
        // Activities are played in the order given, and a name listed twice is visited twice. An
        // unknown name only leaves a note.
        for (const std::string& name : activities) {
            if (const ActivityRow* activity = findActivity(name))
                chosen.push_back(activity);
            else
                bot.note(name + ": no such activity (" + activityNames() + ")");
        }
    }

    bool ok = true;
    for (const ActivityRow* activity : chosen) {
        if (!bot.visit(*activity)) {
            ok = false;
            // Once the game has asked to end, waiting for the hub would be pointless, so the run
            // stops here and is reported as stuck.
            if (easel::Director::instance().isEndRequested()) break;
            // Back on the hub if possible, so the next activity still gets its turn.
            if (!host.advanceUntilScene(GamePlaySceneSelection::kClassName, kSceneTimeout)) return false;
        }
    }
    // Stuck outranks BotFailed: if one bot could not finish and another activity had no home
    // button, the outcome is Stuck.
    result = ok                                                            ? AutoplayOutcome::Done
             : bot.stuck() || easel::Director::instance().isEndRequested() ? AutoplayOutcome::Stuck
                                                                           : AutoplayOutcome::BotFailed;
    // The run ends where the child is left: in the hub, its ring on the last activity played.
    bot.note(ok ? "autoplay: done" : "autoplay: done, with failures");
    return ok;
}
