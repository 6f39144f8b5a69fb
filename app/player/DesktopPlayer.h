#pragma once
// `chalkwick` with a display: the game in a resizable window with real sound.

#include "app/player/PlayerSetup.h"
#include "engine/host/CommandLine.h"

namespace player {

// The process exit code: 0 after a normal quit, 1 when no window could be opened or the game did not launch.
int runDesktop(const easel::CommandLine& options, const PlayerFlags& flags);

}  // namespace player
