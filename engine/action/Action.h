#pragma once
// Actions change a node over time. Protocol: startWithTarget(node) captures the start state; step(dt)
// advances by frame time; update(t) applies progress t (0 = start, 1 = end; eases may pass values
// outside 0..1); isDone(); stop(). An action object drives one target at a time: build a new one
// for each node.

#include "engine/base/Ref.h"

namespace easel {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    bool init() { return true; }

  protected:
    Action() = default;
    Node* target_ = nullptr;  // retained by the ActionManager while running

  private:
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    float duration_ = 0.0f;
};

// An action with a duration that advances with frame time. A zero duration completes on the first
// step. Progress reaching the end within float rounding of the duration counts as the end, so 15
// frames of 1/30 s finish a 0.5 s action.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

  protected:
    void setDuration(float duration);

  private:
    float elapsed_ = 0.0f;
    bool done_ = false;
};

// Happens at once: done after its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    // Applies the instant effect once per start, whatever t.
    void update(float t) override;

  protected:
    virtual void fire() = 0;

  private:
    bool done_ = false;
    bool fired_ = false;
};

}  // namespace easel
