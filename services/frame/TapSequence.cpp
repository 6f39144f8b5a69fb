/*
 * Hands a tap to the single armed step. The sequence disarms itself before calling out, so an
 * arm() made inside the call stays in force afterwards.
 */
#include "services/frame/TapSequence.h"

#include <cassert>

namespace kit {

int TapSequence::add(easel::Node* area, std::function<void()> tapped) {
    steps_.push_back({area, std::move(tapped)});
    return size() - 1;
}

void TapSequence::arm(int step) {
    assert(step >= 0 && step < size());
    armed_ = step;
}

bool TapSequence::tap(const easel::Vec2& point) { return tap(armed_, point); }

bool TapSequence::tap(int step, const easel::Vec2& point) {
    // With nothing armed, the one-argument overload passes -1, which equals armed_ and is stopped
    // by the sign test.
    if (step < 0 || step != armed_ || step >= size()) return false;
    const TapStep& armedStep = steps_[static_cast<std::size_t>(step)];
    if (armedStep.area != nullptr && !hits(space_, armedStep.area, point, hidden_)) return false;
    armed_ = -1;
    // A copy: the call may add steps.
    const std::function<void()> tapped = armedStep.tapped;
    if (tapped) tapped();
    return true;
}

}  // namespace kit
