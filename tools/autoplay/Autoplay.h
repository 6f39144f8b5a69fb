#pragma once
// The autoplay bot: plays the launched game like a child, through the live scene graph (taps and drags
// at the world centres of nodes found by name), from the loading screen through the main menu to the
// hub, into each chosen activity and back, ending in the hub.
//
// Every activity of the activity table has a bot, tools/autoplay/bots/<name>.cpp, that registers under
// the activity's name when the program starts and plays the activity to its end while its scene runs.

#include <functional>
#include <string>
#include <vector>

namespace easel {
class HeadlessHost;
}

// Plays one activity; true when it reached the activity's end. Lines for the report go into `notes`.
using ActivityBot = std::function<bool(easel::HeadlessHost& host, std::string& notes)>;

// Registers the bot of the activity table's row of that name, in place of any it had. A name no row has
// is logged and refused (false).
bool registerActivityBot(const std::string& activity, ActivityBot bot);
// The bot registered for the activity; empty when none.
ActivityBot activityBot(const std::string& activity);

// Why a run ended: the game got stuck (a scene that never came, a node that was missing), or the game
// went on but an activity's bot could not finish it.
enum class AutoplayOutcome { Done, BotFailed, Stuck };

// Call after the game's start hook and launch, or again from the hub to play another round.
// activities empty = every activity in hub order. Returns true when every chosen activity was played
// (outcome Done); the report says what happened, one line per step, either way. An activity without a
// bot is entered and left, and fails the run as a bot that could not finish.
bool runAutoplay(easel::HeadlessHost& host, const std::vector<std::string>& activities, std::string& report,
                 AutoplayOutcome* outcome = nullptr);
