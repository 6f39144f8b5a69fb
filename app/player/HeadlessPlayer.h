#pragma once
// `chalkwick --headless`: the game on the fixed 1/30 s clock, driven by a script, autoplay or time.

#include "app/player/PlayerSetup.h"
#include "engine/host/CommandLine.h"

namespace player {

// A script that cannot be read or has a bad line: nothing ran (every bad line is printed first).
constexpr int kExitBadScript = 2;

// The process exit code: 0 when the run did what was asked, 1 when a script step or autoplay failed,
// kExitBadScript when the script was refused before the game started.
int runHeadless(const easel::CommandLine& options, const PlayerFlags& flags);

}  // namespace player
