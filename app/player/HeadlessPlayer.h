#pragma once
// `chalkwick --headless`: the game on the fixed 1/30 s clock, driven by a script, autoplay or time.

#include "engine/host/CommandLine.h"

namespace player {

// The process exit code: 0 when the run did what was asked; when it failed, 4 if the game had asked
// for a missing file, else 3 if only an autoplay bot could not finish, else 1 (see --help).
int runHeadless(const easel::CommandLine& options);

}  // namespace player
