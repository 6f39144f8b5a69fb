/*
 * Carries an activity layer from set-up to the fade back to the hub. Set-up takes the physics
 * world, the listeners, the activity's own nodes and the buttons in that order, and the buttons
 * are placed either then or on entering. One finger plays at a time: its moves go to the drag
 * groups and then to the activity, while its lift goes to the activity first, so that a drop can
 * land before the groups send things home. Once leaving_ is set, new touches are refused.
 */
#include "services/frame/MiniGameFrame.h"

#include "bridge/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "services/ScreenSetUp.h"
#include "services/exitMenu.h"
#include "services/frame/DragGroup.h"
#include "services/frame/HubNavigation.h"
#include "services/frame/PhysicsNode.h"
#include "services/frame/PhysicsScene.h"

namespace {

// The middle of the 960 x 640 design screen.
const easel::Vec2 kSceneRootPosition(480.0f, 320.0f);

}  // namespace

easel::Scene* createPhysicsSceneFor(MiniGameFrame* (*createLayer)(easel::PhysicsWorld*),
                                    const char* className) {
    // The scene is made first, because its physics world is an argument of the layer.
    PhysicsScene* scene = PhysicsScene::create();
    if (scene == nullptr) return nullptr;
    MiniGameFrame* layer = createLayer(scene->getPhysicsWorld());
    if (layer == nullptr) {
        easel::Log::error("%s: set-up failed, no scene", className);
        return nullptr;
    }
    scene->addChild(layer, 0);
    return scene;
}

easel::Scene* createPlainSceneFor(MiniGameFrame* (*createLayer)(), const char* className) {
    // No world is needed here, so the layer comes first and a failed set-up never creates a scene.
    MiniGameFrame* layer = createLayer();
    if (layer == nullptr) {
        easel::Log::error("%s: set-up failed, no scene", className);
        return nullptr;
    }
    easel::Scene* scene = easel::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(layer, 0);
    return scene;
}

MiniGameFrame::~MiniGameFrame() = default;

bool MiniGameFrame::init(easel::PhysicsWorld* world) {
    if (!loadAd::init()) return false;
    lookup_.setOwner(frameDefinition().className);
    // Emptied before setUpActivity, since doing it afterwards would also drop the pictures the
    // activity had just brought into the cache.
    easel::TextureCache::instance().removeAllTextures();
    // Must precede registerListeners, which installs the contact handlers only when world_ is set.
    // An activity without physics gets neither the handlers nor the edge box.
    if (world != nullptr) setPhyWorld(world);
    registerListeners();
    if (!setUpActivity()) return false;
    // With buttonsOnEnter the buttons are only created here and wait for onEnter to place them;
    // otherwise LoadButton does both at once.
    if (frameDefinition().buttonsOnEnter)
        createButtons();
    else
        LoadButton();
    return true;
}

void MiniGameFrame::setPhyWorld(easel::PhysicsWorld* world) {
    world_ = world;
    if (world_ == nullptr) return;
    // The box is the visible area, centred on it.
    const easel::Size visible = easel::Director::instance().getVisibleSize();
    edgeNode_ = PhysicsNode::create();
    // The edge box is as large as the visible area, so its node goes to the middle: for 960 x 640
    // that is (480, 320).
    edgeNode_->setPosition(visible.width / 2, visible.height / 2);
    addChild(edgeNode_);
    edgeNode_->attachBody(
        easel::PhysicsBody::createEdgeBox({visible.width, visible.height},
                                          easel::PhysicsMaterial{0.1f, 0.5f, 0.5f}, kEdgeThickness),
        *world_);
}

void MiniGameFrame::registerListeners() {
    if (world_ != nullptr) {
        // The world's handlers stand in for a contact listener; the layer outlives neither its world
        // nor its scene, so the plain `this` is safe.
        easel::PhysicsContactHandlers handlers;
        handlers.onBegin = [this](easel::PhysicsContact& contact) { return onContactBegin(contact); };
        handlers.onPreSolve = [this](easel::PhysicsContact& contact, easel::PhysicsContactPreSolve& solve) {
            return onContactPreSolve(contact, solve);
        };
        handlers.onPostSolve = [this](easel::PhysicsContact& contact,
                                      const easel::PhysicsContactPostSolve& solve) {
            onContactPostSolve(contact, solve);
        };
        world_->setContactHandlers(std::move(handlers));
    }

    listenToAccelerometer(this, [this](easel::Acceleration* acceleration, easel::Event* event) {
        onAcceleration(acceleration, event);
    });
    listenToTouches(this, &MiniGameFrame::onTouchBegan, &MiniGameFrame::onTouchMoved,
                    &MiniGameFrame::onTouchEnded, &MiniGameFrame::onTouchCancelled);
}

void MiniGameFrame::LoadButton() {
    createButtons();
    placeButtons();
}

void MiniGameFrame::createButtons() {
    // Lets LoadButton or a second call come later without replacing sprites that are already
    // waiting or placed.
    if (homeHeld_ != nullptr || buttonsPlaced_) return;
    const FrameDefinition& definition = frameDefinition();
    // Until placeButtons adds them to the layer these nodes have no parent, so the frame's own
    // members have to hold them.
    homeHeld_ = easel::Sprite::create(kHomeImage);
    if (definition.cameraButtonImage != nullptr)
        cameraButton_ = easel::Sprite::create(definition.cameraButtonImage);
    if (definition.nextButtonImage != nullptr) {
        nextButton_ = easel::Sprite::create(definition.nextButtonImage);
        // At scale 0 the button can be neither seen nor hit by kit::hits until something scales it
        // up.
        nextButton_->setScale(0.0f);
    }
    if (definition.completionParticles != nullptr)
        completionHeld_ = easel::ParticleSystem::create(definition.completionParticles);
    if (definition.touchSparkle) sparkleHeld_ = easel::ParticleSystem::create(kSparkleFile);
}

void MiniGameFrame::placeButtons() {
    // createButtons must have run before this, since the home button is used below without a null
    // test. The flag keeps a layer that enters more than once from adding its children again.
    if (buttonsPlaced_) return;
    buttonsPlaced_ = true;
    const FrameDefinition& definition = frameDefinition();
    // homeButton_ is null up to this point, which is how checkHomeButton and callHome know that
    // there is no button to tap or animate yet.
    homeButton_ = homeHeld_.get();
    homeButton_->setPosition(definition.homePosition);
    addChild(homeButton_, kHomeZOrder);
    if (cameraButton_ != nullptr) {
        cameraButton_->setPosition(definition.cameraPosition);
        addChild(cameraButton_.get(), kCameraZOrder);
    }
    if (nextButton_ != nullptr) {
        nextButton_->setPosition(definition.nextPosition);
        addChild(nextButton_.get(), kNextZOrder);
    }

    addSoundButton(definition.soundPosition, this);

    if (definition.handPointerName != nullptr) {
        // The pointer is part of the activity's scene, so setUpActivity must have added that scene
        // by now. A missing one is logged and the activity goes on without it; showHandPointer
        // then does nothing.
        handPointer_ = findDescendant(definition.handPointerName);
        if (handPointer_ == nullptr) {
            easel::Log::error("%s: no hand pointer \"%s\" in the scene", definition.className,
                              definition.handPointerName);
        } else {
            handPointerTimeline_ = easel::SceneReader::createTimeline(definition.handPointerFile);
            handPointer_->runAction(handPointerTimeline_.get());
            handPointerTimeline_->gotoFrameAndPause(0);
            // Only hidden, while its animation is started below, so showHandPointer has just the
            // visibility to change.
            handPointer_->setVisible(false);
            handPointerTimeline_->play(definition.handPointerAnimation, true);
        }
    }

    if (completionHeld_ != nullptr) {
        // The plain pointer is set only now, so burstCompletion does nothing before the particles
        // are in the layer. They are added stopped, and a reset starts them.
        completionParticles_ = completionHeld_.get();
        addStoppedParticles(this, completionParticles_, kCompletionZOrder);
    }
    if (sparkleHeld_ != nullptr) {
        touchSparkle_ = sparkleHeld_.get();
        addStoppedParticles(this, touchSparkle_, kSparkleZOrder);
    }
}

void MiniGameFrame::onEnter() {
    const FrameDefinition& definition = frameDefinition();
    if (definition.buttonsOnEnter) placeButtons();
    exitMenu* helper = exitMenu::createExitMenu(nullptr, this);
    if (helper != nullptr) {
        // Zero in the definition means that the helper's global order is left as it was created.
        if (definition.exitHelperGlobalZ != 0.0f) helper->setGlobalZOrder(definition.exitHelperGlobalZ);
        // Entering again makes a fresh helper with the store's current values, so the earlier one
        // is taken out and the layer keeps a single helper.
        if (exitHelper_ != nullptr) exitHelper_->removeFromParent();
        addChild(helper, kExitHelperZOrder);
        exitHelper_ = helper;
    }
    loadAd::onEnter();
}

bool MiniGameFrame::onContactBegin(easel::PhysicsContact&) { return false; }

bool MiniGameFrame::onContactPreSolve(easel::PhysicsContact&, easel::PhysicsContactPreSolve&) {
    return false;
}

void MiniGameFrame::onContactPostSolve(easel::PhysicsContact&, const easel::PhysicsContactPostSolve&) {}

void MiniGameFrame::onAcceleration(easel::Acceleration*, easel::Event*) {}

// Settles who plays. Say finger 0 holds a fruit when finger 1 comes down away from home: finger 1
// takes over, the fruit goes home, and finger 0's later moves and lift are ignored because it no
// longer owns the game.
bool MiniGameFrame::onTouchBegan(easel::Touch* touch, easel::Event*) {
    if (!isSceneTouchEnable() || leaving_) return false;
    const easel::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Even a tap on home is answered where the finger is, while the fade starts.
    answerTouch(point);
    if (checkHomeButton(point)) return false;
    // The newest finger plays; whatever the old one held goes home, so nothing is left stranded under a
    // finger the game no longer follows, and a release that never came cannot jam the game.
    if (finger_.takeOver(touch->getId())) letGo();
    const bool claimed = activityTouchBegan(touch, point);
    // Ownership was taken before the activity was asked, so a refused touch has to give it back;
    // otherwise the game would count a finger as down that it does not follow.
    if (!claimed) finger_.lift();
    return claimed;
}

void MiniGameFrame::onTouchMoved(easel::Touch* touch, easel::Event*) {
    if (!finger_.owns(touch->getId())) return;
    const easel::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (touchSparkle_ != nullptr) touchSparkle_->setPosition(point);
    // A copy: a rule may end the stage and the activity may change its groups.
    const std::vector<kit::DragGroup*> groups = dragGroups_;
    // The groups go first, so activityTouchMoved already sees records in their new places, landed
    // ones included.
    for (kit::DragGroup* group : groups) group->move(point);
    activityTouchMoved(touch, point);
}

void MiniGameFrame::onTouchEnded(easel::Touch* touch, easel::Event*) {
    if (!finger_.owns(touch->getId())) return;
    const easel::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (touchSparkle_ != nullptr) touchSparkle_->stop();
    // Given up before the activity is told, so code that runs from there finds no finger down.
    finger_.lift();
    activityTouchEnded(touch, point);
    // What the activity did not land on release goes home.
    letGo();
}

// A cancelled touch counts as a lift: the activity may still land what was held, and the rest goes
// home.
void MiniGameFrame::onTouchCancelled(easel::Touch* touch, easel::Event* event) { onTouchEnded(touch, event); }

void MiniGameFrame::answerTouch(const easel::Vec2& point) {
    if (touchSparkle_ == nullptr) return;
    touchSparkle_->setPosition(point);
    touchSparkle_->reset();
}

bool MiniGameFrame::activityTouchBegan(easel::Touch*, const easel::Vec2&) { return true; }

void MiniGameFrame::activityTouchMoved(easel::Touch*, const easel::Vec2&) {}

void MiniGameFrame::activityTouchEnded(easel::Touch*, const easel::Vec2&) {}

easel::Node* MiniGameFrame::addSceneRoot(const char* file) {
    easel::Node* root = easel::SceneReader::createNode(file);
    // With the anchor in its middle, a 960 x 640 root placed here spans 0 to 960 and 0 to 640,
    // which fills the design screen.
    root->setPosition(kSceneRootPosition);
    root->setAnchorPoint(easel::Vec2(0.5f, 0.5f));
    addChild(root, 0);
    return root;
}

MiniGameFrame::Classroom MiniGameFrame::addClassroom(const char* file, std::string_view backNode,
                                                     const char* backFile) {
    easel::Node* root = addSceneRoot(file);
    easel::Timeline* timeline = runTimeline(root, file);
    // The back node runs a timeline of its own, whose clock loops unattended; the one returned is
    // the room's, for the activity to drive.
    runTimeline(need(root, backNode, file), backFile)->play("clockAni", true);
    return {root, timeline};
}

void MiniGameFrame::showHandPointer(bool visible) {
    if (handPointer_ != nullptr) handPointer_->setVisible(visible);
}

std::vector<kit::Pupil> MiniGameFrame::loadPupils(easel::Node* root, const char* sceneFile, int count,
                                                  const char* filePrefix) {
    std::vector<kit::Pupil> pupils;
    for (int n = 1; n <= count; ++n) {
        // The files count from 1 and the vector from 0: pupil n comes from node "Ch" + n and file
        // prefix + n + ".csb", and ends up at index n - 1.
        const std::string number = std::to_string(n);
        pupils.push_back(kit::loadPupil(need(root, "Ch" + number, sceneFile), filePrefix + number + ".csb"));
    }
    return pupils;
}

void MiniGameFrame::letGo() {
    // A copy, as in onTouchMoved, because a `returned` rule may change the list while it is being
    // walked. Groups that hold nothing are not affected by the release.
    const std::vector<kit::DragGroup*> groups = dragGroups_;
    for (kit::DragGroup* group : groups) group->release();
}

bool MiniGameFrame::checkHomeButton(const easel::Vec2& point) {
    // The button is a direct child of this layer, so its box and the point are in the same space
    // and need no conversion.
    if (homeButton_ == nullptr || !homeButton_->getBoundingBox().containsPoint(point)) return false;
    // Another finger still holding something lets go first, as any new finger makes it: nothing is left
    // mid-way with its ghost showing through the fade. Leaving then cancels what letting go scheduled.
    if (finger_.isDown()) {
        finger_.lift();
        letGo();
    }
    leaveForHub();
    return true;
}

void MiniGameFrame::leaveForHub() {
    if (leaving_) return;
    const HubNavigation& way = hubNavigation();
    // Tested before anything is shut down, so without an installed way the activity stays
    // playable.
    if (way.createHub == nullptr || way.markerOf == nullptr) {
        easel::Log::error("%s: no way back to the hub is installed; the activity goes on",
                          frameDefinition().className);
        return;
    }
    leaving_ = true;
    disableSceneTouch();
    // Cancels the steps waiting on this layer, such as the `back` of a glide, so none of them runs
    // during the fade.
    stopAllActions();
    stopAllEffect();
    // Comes after stopAllEffect, which would otherwise cut off the click as well.
    playEffect(kClickSound, false);
    leavingActivity();
    // Clears the listeners of the whole dispatcher, so it has to happen before createHub; any that
    // the new hub registers while it is built would be lost if this came later.
    easel::Director::instance().getEventDispatcher().removeAllEventListeners();
    // Stored before the hub is created, so that the new hub can already find the marker of the
    // activity being left. A marker of -1 is not written, and the old value stays.
    if (const int marker = way.markerOf(frameDefinition().className); marker >= 0)
        easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, marker);
    else
        easel::Log::error("%s: no activity has this class; \"HandPointerPosition\" stays as it is",
                          frameDefinition().className);
    easel::Scene* hub = way.createHub();
    if (frameDefinition().leaveBy == LeaveBy::RunScene)
        runScene(hub);
    else
        runWithInterScene(hub);
}

void MiniGameFrame::startCompletion() {
    burstCompletion();
    callHome();
}

void MiniGameFrame::burstCompletion() {
    if (completionParticles_ != nullptr) completionParticles_->reset();
}

void MiniGameFrame::callHome() {
    // The first call wins, so the cue is not started twice on the same button. A call before the
    // buttons are placed leaves the flag alone, and a later one still works.
    if (callingHome_ || homeButton_ == nullptr) return;
    callingHome_ = true;
    switch (frameDefinition().completionCue) {
        case CompletionCue::ScaleUpDown:
            scaleUpDown(homeButton_, kit::kPulse.time, kit::kPulse.up, kit::kPulse.down);
            break;
        case CompletionCue::Shake:
            shakeNode(homeButton_, 0.0f, kit::kShiver.distance, kit::kShiver.time);
            break;
    }
}
