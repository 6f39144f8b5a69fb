#pragma once
// The frame every mini-game scene shares: a scene holding a physics world and one layer (the activity),
// the edge box, the contact, accelerometer and touch listeners, the home and sound buttons, the hidden
// hand pointer, the completion particles, the touch sparkle and the exit helper added on entering.
//
// Template method: an activity derives from MiniGameFrame, returns what the frame builds for it from
// frameDefinition(), builds its own game in setUpActivity() (the frame runs LoadButton right after it), and
// handles touches in activityTouchBegan/Moved/Ended. The lock check, the home button, the sparkle and the
// one-finger rule are done by the frame before the activity sees a touch.
//
// The kit an activity builds with (see services/frame/README.md): need/needSprite (NodeLookup.h),
// runSteps/runTimeline/holdFrame (services/Steps.h), hits/overlaps/moveTo in the layer's space
// (HitTest.h), DragGroup for the things the child drags (DragGroup.h), TapSequence, Rubbing, ChoicePanel,
// loadPupils and RaisedHands (Pupils.h), the shared cues (Cues.h), burstCompletion/callHome, and the
// leavingActivity hook.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "services/Steps.h"
#include "services/frame/Cues.h"
#include "services/frame/HitTest.h"
#include "services/frame/NodeLookup.h"
#include "services/frame/OneFinger.h"
#include "services/frame/Pupils.h"
#include "services/loadAd.h"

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

namespace kit {
class DragGroup;
}

// How the home button calls the child back when the activity is complete: scaleUpDown (0.3 s, 1.1, 1.0)
// or shakeNode (0, 7, 0.25 s).
enum class CompletionCue { ScaleUpDown, Shake };

// How the home button leaves for the hub: runWithInterScene, or runScene (dress-up); the same fade.
enum class LeaveBy { InterScene, RunScene };

// What the frame builds for one activity, and how it leaves.
struct FrameDefinition {
    // The scene class: for log lines, and the activity the hub's marker is looked up for on leaving.
    const char* className = "";
    easel::Vec2 homePosition;
    easel::Vec2 soundPosition;
    // nullptr: the scene has no hand pointer.
    const char* handPointerName = nullptr;
    const char* handPointerFile = nullptr;
    const char* handPointerAnimation = nullptr;
    // nullptr: the activity makes its own (dress-up).
    const char* completionParticles = "particles/endScene.plist";
    CompletionCue completionCue = CompletionCue::ScaleUpDown;
    // A "next.png" button created at scale 0 (eating); nullptr = none. hits() never finds a node at
    // scale 0, so it cannot be tapped until the activity scales it up.
    const char* nextButtonImage = nullptr;
    easel::Vec2 nextPosition{};
    // A camera button (dress-up's "camera.png"); nullptr = none.
    const char* cameraButtonImage = nullptr;
    easel::Vec2 cameraPosition{};
    // Dress-up's order: the buttons are created in the set-up and placed when the scene enters, with the
    // sound button and the particles; the exit helper comes last.
    bool buttonsOnEnter = false;
    // Set on the exit helper before it is added (dress-up: 10); 0 leaves it alone.
    float exitHelperGlobalZ = 0.0f;
    LeaveBy leaveBy = LeaveBy::InterScene;
    // false: the activity's own effects answer the finger and there is no "particles/tinyExp.plist"
    // (dress-up: its tap burst and move trail).
    bool touchSparkle = true;
};

class MiniGameFrame : public loadAd {
  public:
    static constexpr float kEdgeThickness = 3.0f;
    static constexpr int kHomeZOrder = 1;
    static constexpr int kNextZOrder = 1;
    static constexpr int kCameraZOrder = 1;
    static constexpr int kCompletionZOrder = 5;
    static constexpr int kSparkleZOrder = 6;
    static constexpr int kExitHelperZOrder = 100;
    static constexpr const char* kHomeImage = "home.png";
    static constexpr const char* kSparkleFile = "particles/tinyExp.plist";
    static constexpr const char* kClickSound = kit::kClickSound;

    // A physics scene holding one new layer of class T (T::create(world)); nullptr, logged, when the
    // layer's set-up failed.
    template <typename T>
    static easel::Scene* createPhysicsScene();
    // A plain scene (no physics world) holding one new layer of class T (T::create(), whose init passes a
    // null world); nullptr, logged, when the set-up failed.
    template <typename T>
    static easel::Scene* createPlainScene();

    ~MiniGameFrame() override;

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

    // The end of the activity: burstCompletion() and callHome() at once.
    void startCompletion();
    // The completion particles burst (restart); callable at every stage's check.
    void burstCompletion();
    // The home button draws attention with the definition's cue; later calls do nothing (two endless cues on
    // one node would fight).
    void callHome();
    bool isCallingHome() const { return callingHome_; }

    // What the home button does: lock touches, stop the layer's actions and every effect, the click,
    // leavingActivity(), remove every listener, store the activity's marker under "HandPointerPosition",
    // fade to the hub (both through the installed HubNavigation). Once only; with no way to the hub
    // installed it logs and the activity goes on.
    void leaveForHub();

    easel::PhysicsWorld* getPhysicsWorld() const { return world_; }
    PhysicsNode* getEdgeNode() const { return edgeNode_; }
    // nullptr until placed: after LoadButton, or on entering for a buttonsOnEnter definition.
    easel::Sprite* getHomeButton() const { return homeButton_; }
    // The definition's pieces; nullptr where it has none.
    easel::Node* getHandPointer() const { return handPointer_; }
    easel::Timeline* getHandPointerTimeline() const { return handPointerTimeline_.get(); }
    easel::ParticleSystem* getCompletionParticles() const { return completionParticles_; }
    easel::ParticleSystem* getTouchSparkle() const { return touchSparkle_; }
    easel::Node* getExitHelper() const { return exitHelper_; }
    easel::Sprite* getNextButton() const { return nextButton_.get(); }
    easel::Sprite* getCameraButton() const { return cameraButton_.get(); }
    // The finger that plays now (see OneFinger); false between touches.
    bool isFingerDown() const { return finger_.isDown(); }
    int getStandInCount() const { return lookup_.standInCount(); }

  protected:
    virtual const FrameDefinition& frameDefinition() const = 0;
    // The activity's own set-up; false fails the scene's creation.
    virtual bool setUpActivity() { return true; }
    // Called only while touches are unlocked and the touch missed the home button; point is in the
    // layer's space. Return whether the layer claims the touch (it then gets moved and ended).
    virtual bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point);
    virtual void activityTouchMoved(easel::Touch* touch, const easel::Vec2& point);
    virtual void activityTouchEnded(easel::Touch* touch, const easel::Vec2& point);
    // The playing finger is gone: lifted (after activityTouchEnded, which may land what it held first)
    // or replaced by a new finger (before the new one's activityTouchBegan). What it still holds goes
    // home. The default releases every DragGroup; an activity with more to let go overrides and calls it.
    virtual void letGo();
    // Answers a touch where the finger is, before anything else, the home button included: the touch
    // sparkle moves there and restarts. An activity whose own effects answer the finger overrides.
    virtual void answerTouch(const easel::Vec2& point);
    // The child tapped home: the layer's actions are already stopped; stop what else runs (keyed
    // schedules such as a 0.2 s poll). Listeners are removed right after.
    virtual void leavingActivity() {}

    // --- the kit, in this layer's space ------------------------------------------------------------
    // Named children with logged stand-ins (NodeLookup); `file` names the scene file in the log line.
    easel::Node* need(easel::Node* parent, std::string_view path, const char* file) {
        return lookup_.need(parent, path, file);
    }
    easel::Sprite* needSprite(easel::Node* parent, std::string_view path, const char* file) {
        return lookup_.needSprite(parent, path, file);
    }
    // Steps on this layer: the home button cancels them with the layer's actions.
    void runSteps(std::initializer_list<kit::Step> steps) { kit::runSteps(*this, steps); }
    static easel::Timeline* runTimeline(easel::Node* node, const char* file, bool pauseAtStart = true) {
        return kit::runTimeline(node, file, pauseAtStart);
    }
    bool hits(const easel::Node* node, const easel::Vec2& point,
              kit::Hidden hidden = kit::Hidden::Count) const {
        return kit::hits(*this, node, point, hidden);
    }
    static bool overlaps(const easel::Node* a, const easel::Node* b,
                         kit::Hidden hidden = kit::Hidden::Count) {
        return kit::overlaps(a, b, hidden);
    }
    void moveTo(easel::Node* node, const easel::Vec2& point) const { kit::moveTo(*this, node, point); }
    easel::Vec2 toParentSpace(const easel::Node* node, const easel::Vec2& point) const {
        return kit::toParentSpace(*this, *node, point);
    }
    // The scene file's tree, centred on the screen (anchor in the middle) as this layer's child at z 0.
    // Never nullptr: a missing file gives an empty node (the reader logs it).
    easel::Node* addSceneRoot(const char* file);
    // A classroom with a ticking clock: addSceneRoot(file) with its own timeline run (frame 0, paused),
    // and the back wall `backNode` (a node of `file`) running `backFile`'s "clockAni" in a loop.
    struct Classroom {
        easel::Node* root;
        easel::Timeline* timeline;
    };
    Classroom addClassroom(const char* file, std::string_view backNode, const char* backFile);
    // Shows or hides the hand pointer; nothing when the definition has none.
    void showHandPointer(bool visible);
    // The pupils "Ch1" ... "Ch<count>" below the root (stand-ins when missing, logged with `sceneFile`),
    // each loaded from its own file `filePrefix` + N + ".csb" with kit::loadPupil; index 0 is "Ch1".
    std::vector<kit::Pupil> loadPupils(easel::Node* root, const char* sceneFile, int count,
                                       const char* filePrefix);

  private:
    friend class kit::DragGroup;

    // True when the touch was on the home button: what another finger held goes home, then the scene
    // leaves for the hub.
    bool checkHomeButton(const easel::Vec2& point);
    void registerListeners();
    void createButtons();
    void placeButtons();

    // Plain references into this layer's tree, which owns them.
    easel::PhysicsWorld* world_ = nullptr;
    PhysicsNode* edgeNode_ = nullptr;
    easel::Sprite* homeButton_ = nullptr;
    easel::Node* handPointer_ = nullptr;
    easel::RefPtr<easel::Timeline> handPointerTimeline_;
    easel::ParticleSystem* completionParticles_ = nullptr;
    easel::ParticleSystem* touchSparkle_ = nullptr;
    easel::Node* exitHelper_ = nullptr;
    // Held from creation until placed (on entering, for buttonsOnEnter).
    easel::RefPtr<easel::Sprite> nextButton_;
    easel::RefPtr<easel::Sprite> cameraButton_;
    easel::RefPtr<easel::Sprite> homeHeld_;
    easel::RefPtr<easel::ParticleSystem> completionHeld_;
    easel::RefPtr<easel::ParticleSystem> sparkleHeld_;
    bool buttonsPlaced_ = false;
    kit::NodeLookup lookup_{"MiniGameFrame"};
    kit::OneFinger finger_;
    // Registered by the activity's DragGroup members, which outlive nothing of the frame.
    std::vector<kit::DragGroup*> dragGroups_;
    bool callingHome_ = false;
    bool leaving_ = false;
};

easel::Scene* createPhysicsSceneFor(MiniGameFrame* (*createLayer)(easel::PhysicsWorld*),
                                    const char* className);
easel::Scene* createPlainSceneFor(MiniGameFrame* (*createLayer)(), const char* className);

template <typename T>
easel::Scene* MiniGameFrame::createPhysicsScene() {
    return createPhysicsSceneFor(
        [](easel::PhysicsWorld* world) -> MiniGameFrame* { return T::create(world); }, T::kClassName);
}

template <typename T>
easel::Scene* MiniGameFrame::createPlainScene() {
    return createPlainSceneFor([]() -> MiniGameFrame* { return T::create(); }, T::kClassName);
}

// The two makers every activity class has, written once: `class GamePlaySceneEating : public
// PhysicsActivity<GamePlaySceneEating>` gives `createScene()` (a physics scene holding a new layer) and
// `create(world)`; `PlainActivity<T>` the same for a plain scene (dress-up), with `create()`. T names its
// `kClassName`.
template <typename T>
class PhysicsActivity : public MiniGameFrame {
  public:
    static easel::Scene* createScene() { return createPhysicsScene<T>(); }
    static T* create(easel::PhysicsWorld* world) { return easel::makeAutoreleased<T>(world); }
};

template <typename T>
class PlainActivity : public MiniGameFrame {
  public:
    static easel::Scene* createScene() { return createPlainScene<T>(); }
    static T* create() { return easel::makeAutoreleased<T>(static_cast<easel::PhysicsWorld*>(nullptr)); }
};
