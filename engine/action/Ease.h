/*
 * Offers each curve in two forms: a function to call directly, and an action type that wraps
 * another action. ActionEase takes the curve as a run-time argument, while EaseWith fixes it at
 * compile time and gives every alias below its own class. Both share one implementation, so a new
 * curve needs only a function and an alias.
 */
#pragma once
// Easing: the standard curves, as plain functions of t in 0..1 (the timeline uses them too), and
// action wrappers that run the inner action with its time passed through a curve.

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace easel {

namespace ease {
float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);  // overshoots below 0
// Rises above 1 before it settles: t = 0.5 gives about 1.088.
float backOut(float t);
float backInOut(float t);
float elasticIn(float t);  // period 0.3
float elasticOut(float t);
float elasticInOut(float t);
// The bounce curves stay within 0..1, so they never push the inner action past its ends.
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
}  // namespace ease

using EaseFunction = float (*)(float);

// An interval action itself, so it can be a part of a Sequence or be wrapped in another ease. The
// inner action must not also be run on its own, since both would drive the same object.
class ActionEase : public ActionInterval {
  public:
    static ActionEase* create(ActionInterval* inner, EaseFunction curve);
    bool init(ActionInterval* inner, EaseFunction curve);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
    // init() also puts linear here when it is given a null curve, so update() can call it
    // unchecked.
    EaseFunction curve_ = ease::linear;
};

// Adds no state or overrides; only create() differs, filling in the curve that
// ActionEase::create() takes from its caller.
template <EaseFunction Curve>
class EaseWith : public ActionEase {
  public:
    static EaseWith* create(ActionInterval* inner) { return makeAutoreleased<EaseWith>(inner, Curve); }
};

using EaseSineIn = EaseWith<ease::sineIn>;
using EaseSineOut = EaseWith<ease::sineOut>;
using EaseSineInOut = EaseWith<ease::sineInOut>;
using EaseQuadIn = EaseWith<ease::quadIn>;
using EaseQuadOut = EaseWith<ease::quadOut>;
using EaseQuadInOut = EaseWith<ease::quadInOut>;
using EaseCubicIn = EaseWith<ease::cubicIn>;
using EaseCubicOut = EaseWith<ease::cubicOut>;
using EaseCubicInOut = EaseWith<ease::cubicInOut>;
using EaseExponentialIn = EaseWith<ease::exponentialIn>;
using EaseExponentialOut = EaseWith<ease::exponentialOut>;
using EaseExponentialInOut = EaseWith<ease::exponentialInOut>;
using EaseBackIn = EaseWith<ease::backIn>;
using EaseBackOut = EaseWith<ease::backOut>;
using EaseBackInOut = EaseWith<ease::backInOut>;
using EaseElasticIn = EaseWith<ease::elasticIn>;
using EaseElasticOut = EaseWith<ease::elasticOut>;
using EaseElasticInOut = EaseWith<ease::elasticInOut>;
using EaseBounceIn = EaseWith<ease::bounceIn>;
using EaseBounceOut = EaseWith<ease::bounceOut>;
using EaseBounceInOut = EaseWith<ease::bounceInOut>;

}  // namespace easel
