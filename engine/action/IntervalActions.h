/*
 * Declares actions that change position, scale, rotation, opacity or colour over a duration, plus
 * one that only lets time pass. Each class keeps what init was given apart from what
 * startWithTarget reads off the node, so starting again measures from the node's state at that
 * time. Derived classes reuse the update of their base and differ in how they fill its fields.
 */
#pragma once
// Actions over time. "To" actions end at a value, "By" actions add to the value at start.
// MoveBy/MoveTo add their movement to wherever the node is moved meanwhile (a shaking node can still be
// dragged).

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace easel {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    // Reads the node's position before writing it, so it depends on previous_ from the last call.
    void update(float t) override;

  protected:
    // Full movement at t = 1; MoveTo fills it in when it starts.
    Vec2 delta_;
    // Origin of the movement, shifted along whenever something else moves the node.
    Vec2 start_;
    // Position this action last wrote; a difference from the node's current position is movement
    // made by others.
    Vec2 previous_;
};

// Turns the requested position into a delta at start and leaves the rest to MoveBy::update.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

  private:
    Vec2 end_;
};

// The two axes are independent, so a node scaled unevenly at start can still reach an even scale.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float startX_ = 1.0f, startY_ = 1.0f;
    // Final scale for ScaleTo, but the factor to multiply by for ScaleBy.
    float endX_ = 1.0f, endY_ = 1.0f;
    // Change over the whole action, which is all that update needs besides the start.
    float deltaX_ = 0.0f, deltaY_ = 0.0f;
};

// Multiplies the scale at start.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    // Only the delta calculation differs from ScaleTo; init and update are inherited.
    void startWithTarget(Node* target) override;
};

// Turns the short way round to the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    // Signed turn of at most 180 degrees, worked out at start.
    float delta_ = 0.0f;
};

// Turns by the full signed amount, which may be more than one revolution.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

// Opacity runs from 0 to 255 and starts at whatever the node has.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
};

// Ends at opacity 0 and leaves the node's visible flag alone.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B end_;
    Color3B start_;
};

// Deltas are signed 16-bit so that a channel can be lowered as well as raised by its full range.
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);
    bool init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    std::int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    // Colour before the action; update adds to this and not to its own earlier results.
    Color3B start_;
};

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration);
    // The duration alone does the work, so the target is left untouched.
    void update(float) override {}
};

}  // namespace easel
