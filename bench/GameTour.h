#pragma once
// The real game, headless on the fixed clock with every frame rendered off screen: launch, the
// splash and loading screens, the main menu, the hub and the cleaning game, through taps on the
// nodes a child would press. Figures per screen (the running layer's class); a screen's set-up is
// the time of the input or frame that built it.

#include <string>
#include <vector>

#include "bench/FrameStats.h"

namespace bench {

// false in `completed` when a step of the tour could not be done (its reason in `problem`); the
// screens reached until then are still returned.
std::vector<ScreenTimes> benchGameTour(int width, int height, bool& completed, std::string& problem);

}  // namespace bench
