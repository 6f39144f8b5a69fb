/*
 * Turns frame time into progress for update(). Timed actions add up dt and divide by the duration;
 * instant ones jump straight to 1. startWithTarget() resets that state, so one object can run
 * again, as the repeats need.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace easel {
namespace {

// Frame times are float sums; a part that ends within this of its duration has ended.
constexpr float kEndTolerance = 1e-5f;

}  // namespace

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void ActionInterval::setDuration(float duration) { duration_ = std::max(duration, 0.0f); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // Also keeps a zero duration away from the division below: 0 >= 0 - 1e-5 already holds on the
    // first step.
    if (elapsed_ >= duration_ - kEndTolerance) {
        done_ = true;
        update(1.0f);
        return;
    }
    update(std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    fired_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true;
    update(1.0f);
}

void ActionInstant::update(float) {
    if (fired_) return;
    fired_ = true;
    fire();
}

}  // namespace easel
