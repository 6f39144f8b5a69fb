/*
 * Turns the fade's elapsed time into a progress from 0 to 1, from which both the scene to draw and
 * the overlay's opacity follow, so the scenes swap at the darkest point.
 */
#include "engine/director/TransitionFade.h"

#include <algorithm>
#include <cmath>

namespace easel {
namespace {

constexpr float kEndTolerance = 1e-5f;  // as for actions: float sums of frame times

}  // namespace

TransitionFade::TransitionFade(Scene* outScene, Scene* inScene, float duration)
    : out_(outScene), in_(inScene), duration_(std::max(duration, 0.0f)) {}

float TransitionFade::getProgress() const {
    // Tested first, so a zero duration gives 1 instead of a division by zero.
    if (isFinished()) return 1.0f;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

bool TransitionFade::isFinished() const { return elapsed_ >= duration_ - kEndTolerance; }

Scene* TransitionFade::getDrawnScene() const { return getProgress() < 0.5f ? out_ : in_; }

unsigned char TransitionFade::getOverlayOpacity() const {
    const float progress = getProgress();
    // A quarter of the way through, 0.25 * 2 * 255 = 127.5, which rounds to 128.
    const float black = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
    return static_cast<unsigned char>(std::lround(std::clamp(black, 0.0f, 1.0f) * 255.0f));
}

}  // namespace easel
