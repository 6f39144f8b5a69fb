#pragma once
// Things a child taps one after another (a popup, then the juicer, then its button): one armed step at a
// time instead of a flag per step. A tap on the armed step's area disarms it and runs its call, which
// typically starts the animation that arms the next step a moment later.

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "services/frame/HitTest.h"

namespace easel {
class Node;
}

namespace kit {

class TapSequence {
  public:
    // Points are given in `space` (the activity layer), which must outlive the sequence.
    explicit TapSequence(const easel::Node& space, Hidden hidden = Hidden::Count)
        : space_(space), hidden_(hidden) {}

    // A step answered by a tap on the area's box (nullptr: a tap anywhere); its index. The area is
    // owned by the layer's tree.
    int add(easel::Node* area, std::function<void()> tapped);
    int size() const { return static_cast<int>(steps_.size()); }

    // The step becomes the one armed step; whatever was armed before is not any more.
    void arm(int step);
    void disarm() { armed_ = -1; }
    // The armed step, or -1.
    int armed() const { return armed_; }
    bool isArmed(int step) const { return step >= 0 && armed_ == step; }

    // When the armed step's area contains the point: the step is disarmed, then its call runs (it may
    // arm the next step); true. Otherwise false and nothing changes.
    bool tap(const easel::Vec2& point);
    // The same, but only if `step` is the armed one: for a touch-down that tests the steps at their own
    // places among other tests.
    bool tap(int step, const easel::Vec2& point);

  private:
    struct TapStep {
        easel::Node* area = nullptr;
        std::function<void()> tapped;
    };

    const easel::Node& space_;
    Hidden hidden_;
    std::vector<TapStep> steps_;
    int armed_ = -1;
};

}  // namespace kit
