/*
 * Builds autoreleased bars and stores the shown percentage.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace easel {

ProgressBar* ProgressBar::create(std::string_view file) { return makeAutoreleased<ProgressBar>(file); }

ProgressBar* ProgressBar::create() { return makeAutoreleased<ProgressBar>(); }

void ProgressBar::setPercent(float percent) {
    // NaN is tested first because std::clamp would return it unchanged.
    percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

}  // namespace easel
