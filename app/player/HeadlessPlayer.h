#pragma once
// `chalkwick --headless`: the game on the fixed 1/30 s clock, driven by a script, autoplay or time.

#include "app/player/PlayerSetup.h"
#include "engine/host/CommandLine.h"

namespace player {

// The exit codes of a headless run (also in --help): a failed run says why, so outside checks can tell
// a bot that could not finish from a game that could not go on.
constexpr int kExitDone = 0;
// The game failed: it did not launch, a scene never came, a script step failed, no dump was written.
constexpr int kExitGameFailed = 1;
// A script that cannot be read or has a bad line: nothing ran (every bad line is printed first).
constexpr int kExitBadScript = 2;
// Autoplay: an activity's bot could not finish it; the game itself went on.
constexpr int kExitBotFailed = 3;
// The run failed and the game had asked for a file that was missing (the log names it).
constexpr int kExitAssetMissing = 4;

int runHeadless(const easel::CommandLine& options, const PlayerFlags& flags);

}  // namespace player
