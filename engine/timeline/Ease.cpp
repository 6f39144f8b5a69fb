#include "engine/timeline/Ease.h"

#include <array>

#include "engine/action/Ease.h"

namespace easel {
namespace {

float hold(float) { return 0.0f; }

// Indexed by Ease; the curves are the ones actions use, so a timeline and an action eased alike agree.
constexpr std::array<EaseFunction, static_cast<std::size_t>(Ease::BounceInOut) + 1> kCurves = {
    ease::linear,         hold,
    ease::quadIn,         ease::quadOut,
    ease::quadInOut,      ease::cubicIn,
    ease::cubicOut,       ease::cubicInOut,
    ease::sineIn,         ease::sineOut,
    ease::sineInOut,      ease::exponentialIn,
    ease::exponentialOut, ease::exponentialInOut,
    ease::backIn,         ease::backOut,
    ease::backInOut,      ease::bounceIn,
    ease::bounceOut,      ease::bounceInOut,
};

}  // namespace

float applyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const auto index = static_cast<std::size_t>(ease);
    return index < kCurves.size() ? kCurves[index](t) : t;
}

}  // namespace easel
