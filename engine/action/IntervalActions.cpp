/*
 * Animates node properties by capturing a start value in startWithTarget and writing start plus a
 * fraction t of the change in update. init stores the duration and the requested end or delta, so
 * it has to run before startWithTarget, which in turn has to run before update. Values are
 * computed from the captured start rather than added up step by step, so rounding does not
 * accumulate; the moves alone also read the node back on each update. A null target_ makes update
 * do nothing, but startWithTarget needs a real node.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace easel {
namespace {

// Works in float so that a falling value gives a negative difference: 200 to 100 at t = 0.25 is
// 175. The clamp matters when t leaves 0..1, because 200 to 255 at t = 1.1 rounds to 261, which
// would wrap in a byte.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Here the sum can leave the byte range even with t in 0..1: 200 plus a delta of 100 reaches 250
// at t = 0.5 and is held at 255 from t = 0.55 on.
std::uint8_t addByte(std::uint8_t from, std::int16_t delta, float t) {
    const float value = static_cast<float>(from) + static_cast<float>(delta) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return makeAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    setDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal, so the first update sees only movement made by others after this point.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_ == nullptr) return;
    // Whatever moved the node since the last update (a drag, another action) is kept.
    start_ += target_->getPosition() - previous_;
    // With start 0 and delta 100, t = 0.5 puts the node at 50. If a drag then takes it to 60, the
    // next update shifts start_ to 10, and t = 0.6 gives 70 instead of jumping back to 60.
    const Vec2 position = start_ + delta_ * t;
    target_->setPosition(position);
    previous_ = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return makeAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    // The delta is only a placeholder, since the distance is unknown until startWithTarget sees
    // the node.
    MoveBy::init(duration, Vec2());
    end_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is fixed here, so movement by others during the action shifts the final
    // position away from end_ by the same amount.
    delta_ = end_ - target->getPosition();
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    setDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_ != nullptr) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_ and endY_ hold factors here, not final scales. A start of 2 with factor 1.5 gives a
    // delta of 1, so the inherited update ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    setDuration(duration);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The remainder lies in -180..180, which picks the shorter turn. From 350 to 10 the difference
    // is -340 and the delta becomes 20, so the node ends at 370, the same direction as 10.
    delta_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    // From t = 1 on the rotation stays at the final angle, so a larger t cannot turn past it.
    if (target_ != nullptr) target_->setRotation(t >= 1.0f ? start_ + delta_ : start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    setDuration(duration);
    // Kept as given, without reduction to the short way: 720 makes two full turns.
    delta_ = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) target_->setRotation(start_ + delta_ * t);
}

// --- fades ---

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return makeAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    setDuration(duration);
    end_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ != nullptr) target_->setOpacity(lerpByte(start_, end_, t));
}

// Starts from the opacity the node has at that moment, not from 0, so a node already at 255 shows
// no change.
FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration, std::uint8_t{255}); }

FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration, std::uint8_t{0}); }

// --- tints ---

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return makeAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    setDuration(duration);
    end_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_ == nullptr) return;
    // Each channel is blended on its own from the colour captured at start.
    target_->setColor(
        {lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                       std::int16_t deltaBlue) {
    return makeAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    setDuration(duration);
    deltaR_ = deltaRed;
    deltaG_ = deltaGreen;
    deltaB_ = deltaBlue;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (target_ == nullptr) return;
    // Adding to start_ rather than to the current colour means a channel held at 0 or 255 does not
    // lose part of its delta for later updates.
    target_->setColor(
        {addByte(start_.r, deltaR_, t), addByte(start_.g, deltaG_, t), addByte(start_.b, deltaB_, t)});
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }

bool DelayTime::init(float duration) {
    setDuration(duration);
    return true;
}

}  // namespace easel
