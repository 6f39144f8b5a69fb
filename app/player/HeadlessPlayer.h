#pragma once
// `chalkwick --headless`: the game on the fixed 1/30 s clock, driven by a script, autoplay or time.

#include "engine/host/CommandLine.h"

namespace player {

// The process exit code: 0 when the run did what was asked, 1 when a script or autoplay failed.
int runHeadless(const easel::CommandLine& options);

}  // namespace player
