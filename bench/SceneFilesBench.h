#pragma once
// Every compiled scene file on its own: set-up (texture cache emptied, tree and timeline built, as a
// screen's set-up does) and frames of its first animation, looped, rendered off screen.

#include <string>
#include <vector>

#include "bench/FrameStats.h"

namespace bench {

std::vector<ScreenTimes> benchSceneFiles(const std::string& compiledDir, int framesPerFile, int width,
                                         int height);

}  // namespace bench
