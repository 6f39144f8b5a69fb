#pragma once
// The autoplay bot: plays the launched game like a child, through the live scene graph (taps and drags
// at the world centres of nodes found by name), from the loading screen through the main menu to the
// hub, into each chosen activity and back, ending in the hub.
//
// Activities join by registering a routine that plays their game to its end while their scene runs;
// an activity without one is entered, left through its home button and reported as "no bot".

#include <functional>
#include <string>
#include <vector>

namespace easel {
class HeadlessHost;
}

// Plays one activity; true when it reached the activity's end. Lines for the report go into `notes`.
using ActivityBot = std::function<bool(easel::HeadlessHost& host, std::string& notes)>;

// Activity names as the hub knows them: cleaning, drawing, dressup, eating, instruments, puzzle.
void registerActivityBot(const std::string& activity, ActivityBot bot);

// Why a run ended: the game got stuck (a scene that never came, a node that was missing), or the game
// went on but an activity's bot could not finish it.
enum class AutoplayOutcome { Done, BotFailed, Stuck };

// Call after the game's start hook and launch, or again from the hub to play another round.
// activities empty = every activity in hub order. Returns true when every chosen activity was played
// (outcome Done); the report says what happened, one line per step, either way. Activities not built
// yet are reported and skipped; they do not fail the run.
bool runAutoplay(easel::HeadlessHost& host, const std::vector<std::string>& activities, std::string& report,
                 AutoplayOutcome* outcome = nullptr);
