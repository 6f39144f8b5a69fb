#pragma once
// The frame every mini-game scene shares: a scene holding a physics world and one layer (the activity),
// the edge box, the contact, accelerometer and touch listeners, the home and sound buttons, the hidden
// hand pointer, the completion particles, the touch sparkle and the exit helper added on entering.
//
// Template method: an activity derives from MiniGameFrame, returns its row of the per-scene table from
// frameDefinition(), builds its own game in setUpActivity() (the frame runs LoadButton right after it), and
// handles touches in activityTouchBegan/Moved/Ended. The lock check, the home button and the sparkle
// are done by the frame before the activity sees a touch.

#include <string>

#include "bridge/ads/loadAd.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace easel {
class Event;
class Node;
class ParticleSystem;
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
class Touch;
struct Acceleration;
}  // namespace easel

class PhysicsNode;

// How the home button calls the child back when the activity is complete.
enum class CompletionCue { ScaleUpDown, Shake };

// One row of the per-scene table.
struct FrameDefinition {
    const char* className = "";  // for log lines
    easel::Vec2 homePosition;
    easel::Vec2 soundPosition;
    // nullptr: the scene has no hand pointer.
    const char* handPointerName = nullptr;
    const char* handPointerFile = nullptr;
    const char* handPointerAnimation = nullptr;
    const char* completionParticles = "particles/endScene.plist";
    CompletionCue completionCue = CompletionCue::ScaleUpDown;
    // Written to "HandPointerPosition" when the child leaves through the home button.
    int handPointerPosition = 0;
};

class MiniGameFrame : public loadAd {
  public:
    static constexpr float kEdgeThickness = 3.0f;
    static constexpr int kHomeZOrder = 1;
    static constexpr int kCompletionZOrder = 5;
    static constexpr int kSparkleZOrder = 6;
    static constexpr int kExitHelperZOrder = 100;
    static constexpr const char* kHomeImage = "home.png";
    static constexpr const char* kSparkleFile = "particles/tinyExp.plist";
    static constexpr const char* kClickSound = "sounds/selection.mp3";

    // A physics scene holding one new layer of class T (T::create(world)); nullptr, logged, when the
    // layer's set-up failed.
    template <typename T>
    static easel::Scene* createPhysicsScene();

    using loadAd::init;
    // The frame's set-up, then setUpActivity(), then LoadButton(). A null world gives a plain scene
    // without the edge box and contact handlers.
    bool init(easel::PhysicsWorld* world);

    void setPhyWorld(easel::PhysicsWorld* world);
    void LoadButton();

    void onEnter() override;

    bool onContactBegin(easel::PhysicsContact& contact);
    bool onContactPreSolve(easel::PhysicsContact& contact, easel::PhysicsContactPreSolve& solve);
    void onContactPostSolve(easel::PhysicsContact& contact, const easel::PhysicsContactPostSolve& solve);
    void onAcceleration(easel::Acceleration* acceleration, easel::Event* event);

    bool onTouchBegan(easel::Touch* touch, easel::Event* event);
    void onTouchMoved(easel::Touch* touch, easel::Event* event);
    void onTouchEnded(easel::Touch* touch, easel::Event* event);
    void onTouchCancelled(easel::Touch* touch, easel::Event* event);

    // The end of the activity: the completion particles burst and the home button calls the child.
    void startCompletion();

    easel::PhysicsWorld* getPhysicsWorld() const { return world_; }
    PhysicsNode* getEdgeNode() const { return edgeNode_; }
    easel::Sprite* getHomeButton() const { return homeButton_; }
    easel::Node* getHandPointer() const { return handPointer_; }
    easel::Timeline* getHandPointerTimeline() const { return handPointerTimeline_.get(); }
    easel::ParticleSystem* getCompletionParticles() const { return completionParticles_; }
    easel::ParticleSystem* getTouchSparkle() const { return touchSparkle_; }
    easel::Node* getExitHelper() const { return exitHelper_; }

  protected:
    virtual const FrameDefinition& frameDefinition() const = 0;
    // The activity's own set-up; false fails the scene's creation.
    virtual bool setUpActivity() { return true; }
    // Called only while touches are unlocked and the touch missed the home button; point is in the
    // layer's space. Return whether the layer claims the touch (it then gets moved and ended).
    virtual bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point);
    virtual void activityTouchMoved(easel::Touch* touch, const easel::Vec2& point);
    virtual void activityTouchEnded(easel::Touch* touch, const easel::Vec2& point);

  private:
    // True when the touch was on the home button: the scene then leaves for the hub.
    bool checkHomeButton(const easel::Vec2& point);
    void registerListeners();

    // Plain references into this layer's tree, which owns them.
    easel::PhysicsWorld* world_ = nullptr;
    PhysicsNode* edgeNode_ = nullptr;
    easel::Sprite* homeButton_ = nullptr;
    easel::Node* handPointer_ = nullptr;
    easel::RefPtr<easel::Timeline> handPointerTimeline_;
    easel::ParticleSystem* completionParticles_ = nullptr;
    easel::ParticleSystem* touchSparkle_ = nullptr;
    easel::Node* exitHelper_ = nullptr;
    bool leaving_ = false;
};

easel::Scene* createPhysicsSceneFor(MiniGameFrame* (*createLayer)(easel::PhysicsWorld*),
                                    const char* className);

template <typename T>
easel::Scene* MiniGameFrame::createPhysicsScene() {
    return createPhysicsSceneFor(
        [](easel::PhysicsWorld* world) -> MiniGameFrame* { return T::create(world); }, T::kClassName);
}
