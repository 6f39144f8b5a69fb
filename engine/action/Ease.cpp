/*
 * Holds the easing formulas and the action that applies them. ActionEase takes its duration from
 * the inner action, lets ActionInterval turn frame time into linear progress, and passes that
 * through the curve to the inner update(). The curves are stateless and run from 0 to 1, though
 * the back and elastic ones leave that range on the way. The in-out versions join two half-size
 * curves at t = 0.5.
 */
#include "engine/action/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace easel {

namespace ease {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
}  // namespace

float linear(float t) { return t; }

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float sineOut(float t) { return std::sin(t * kPi / 2.0f); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float quadIn(float t) { return t * t; }
float quadOut(float t) { return t * (2.0f - t); }
float quadInOut(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float cubicInOut(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

// The power alone would give 2^-10, about 0.001, at t = 0; the guard makes the start exactly 0.
float exponentialIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float exponentialOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float exponentialInOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

// Negative until t reaches kBack / (kBack + 1), about 0.63; at t = 0.5 it gives about -0.088.
float backIn(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}
float backInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
}

float elasticIn(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period of phase shift puts the sine at -1 when u is 0, so the curve arrives at
    // exactly the 1 that the guard returns.
    const float s = kElasticPeriod / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / kElasticPeriod);
}
float elasticOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / kElasticPeriod) + 1.0f;
}
float elasticInOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return t < 0.5f ? 0.5f * elasticIn(2.0f * t) : 0.5f * elasticOut(2.0f * t - 1.0f) + 0.5f;
}

float bounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between the
    // hits. At t = 1 / d the first gives n / d^2 = 1.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }
float bounceInOut(float t) {
    return t < 0.5f ? 0.5f * bounceIn(2.0f * t) : 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
}
}  // namespace ease

ActionEase* ActionEase::create(ActionInterval* inner, EaseFunction curve) {
    return makeAutoreleased<ActionEase>(inner, curve);
}

bool ActionEase::init(ActionInterval* inner, EaseFunction curve) {
    if (inner == nullptr) {
        Log::warning("ease: no action to ease");
        return false;
    }
    inner_ = inner;
    curve_ = curve != nullptr ? curve : ease::linear;
    // Copied once, so the inner duration has to be final before it is wrapped.
    setDuration(inner->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The inner action never gets step() from here, so its own elapsed time and done flag don't
    // advance; this object decides when the action ends.
    if (target_ != nullptr) inner_->update(curve_(t));
}

}  // namespace easel
