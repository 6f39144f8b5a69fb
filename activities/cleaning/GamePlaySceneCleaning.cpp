// Set-up, intro and the touch dispatch shared by all five stages. The stages themselves are in
// CleaningFloor.cpp (rubbish, scrubbing) and CleaningRoom.cpp (tidying, decorating, bags).

#include "activities/cleaning/GamePlaySceneCleaning.h"

#include <vector>

#include "activities/cleaning/CleaningAssets.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "engine/timeline/Timeline.h"

using namespace cleaning;

namespace {

const FrameDefinition kFrame = {
    .className = GamePlaySceneCleaning::kClassName,
    .homePosition = {40.0f, 40.0f},
    .soundPosition = {110.0f, 40.0f},
    .handPointerName = "HandPointer",
    .handPointerFile = "HandPointer.csb",
    .handPointerAnimation = "HandPointerAni",
    .completionParticles = "particles/endScene.plist",
    .completionCue = CompletionCue::ScaleUpDown,
    .handPointerPosition = 1,
};

const easel::Vec2 kRootPosition(480.0f, 320.0f);

// Pupils 1 to 3 act in a loop; pupil 4 takes turns between two moves.
constexpr const char* kPupilLoops[] = {"MainAni", "MainAni0", "MainAni"};
constexpr float kPupil4Lead = 0.5f;
constexpr float kPupil4Pause = 4.0f;

constexpr float kIntroCapDelay = 1.0f;
constexpr float kIntroItemsDelay = 1.0f;
constexpr const char* kIntroSound = "sounds/startSP.mp3";
constexpr const char* kItemsReadySound = "sounds/dustbinbtnstart.mp3";

// Stand-ins for missing nodes sit far apart, off screen, so no touch or drop ever meets one.
constexpr float kStandInOrigin = -100000.0f;
constexpr float kStandInSpacing = 1000.0f;

}  // namespace

easel::Scene* GamePlaySceneCleaning::createScene() { return createPhysicsScene<GamePlaySceneCleaning>(); }

GamePlaySceneCleaning* GamePlaySceneCleaning::create(easel::PhysicsWorld* world) {
    return easel::makeAutoreleased<GamePlaySceneCleaning>(world);
}

const FrameDefinition& GamePlaySceneCleaning::frameDefinition() const { return kFrame; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlaySceneCleaning::setUpActivity() {
    loadClassroom();
    loadPupils();
    loadFloorLayer();
    loadRoomStages();
    return true;
}

void GamePlaySceneCleaning::loadClassroom() {
    root_ = easel::SceneReader::createNode(kRootFile);
    root_->setPosition(kRootPosition);
    root_->setAnchorPoint(easel::Vec2(0.5f, 0.5f));
    addChild(root_, 0);
    rootTimeline_ = runTimeline(root_, kRootFile);

    easel::Timeline* clock = runTimeline(need(root_, "cleaningBack", kRootFile), kBackFile);
    clock->play("clockAni", true);
}

void GamePlaySceneCleaning::loadPupils() {
    for (int n = 0; n < kPupilCount; ++n) {
        easel::Node* pupil = need(root_, "Ch" + std::to_string(n + 1), kRootFile);
        const std::string file = "MainChar" + std::to_string(n + 1) + ".csb";
        easel::Timeline* breathing = runTimeline(pupil, file.c_str());
        breathing->play("Breathing", true);
        actingTimelines_[n] = runTimeline(pupil, file.c_str(), false);
    }
}

void GamePlaySceneCleaning::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kIntroSound, false);
    runSteps({
        {kIntroCapDelay, [this] { dustTimeline_->play("RemoveCap", false); }},
        {kIntroItemsDelay,
         [this] {
             playEffect(kItemsReadySound, false);
             dustTimeline_->play("itemAni", true);
             trashEnabled_.fill(true);
         }},
    });

    easel::Timeline* pupil4 = actingTimelines_[3].get();
    runAction(easel::RepeatForever::create(
        easel::Sequence::create(easel::DelayTime::create(kPupil4Lead),
                                easel::CallFunc::create([pupil4] { pupil4->play("MainAni0", false); }),
                                easel::DelayTime::create(kPupil4Pause),
                                easel::CallFunc::create([pupil4] { pupil4->play("MainAni1", false); }),
                                easel::DelayTime::create(kPupil4Pause))));
    for (int n = 0; n < 3; ++n) actingTimelines_[n]->play(kPupilLoops[n], true);
}

// ---- touches ---------------------------------------------------------------------------------------

bool GamePlaySceneCleaning::activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) {
    // A second finger takes over: what the first one holds is let go, so nothing is left stranded under
    // a finger the game no longer follows, and a release that never came cannot jam the game.
    if (fingerDown_) letGo();
    fingerDown_ = true;
    fingerId_ = touch->getId();
    // The first three groups end at their first hit; the decoration tests all run; bags come last.
    if (pickTrash(point) || pickBrush(point) || pickItem(point)) return true;
    pressDone(point);
    pressCategory(point);
    tapGridChoice(point);
    pickBag(point);
    return true;
}

void GamePlaySceneCleaning::activityTouchMoved(easel::Touch* touch, const easel::Vec2& point) {
    if (!fingerDown_ || touch->getId() != fingerId_) return;
    moveTrash(point);
    moveBrush(point);
    moveItem(point);
    moveBag(point);
}

void GamePlaySceneCleaning::activityTouchEnded(easel::Touch* touch, const easel::Vec2&) {
    if (fingerDown_ && touch->getId() == fingerId_) letGo();
}

void GamePlaySceneCleaning::letGo() {
    fingerDown_ = false;
    releaseTrash();
    releaseBrush();
    releaseItem();
    releaseBag();
}

// ---- shared helpers ----------------------------------------------------------------------------------

void GamePlaySceneCleaning::runSteps(std::initializer_list<Step> steps) {
    std::vector<easel::FiniteTimeAction*> actions;
    for (const Step& step : steps) {
        actions.push_back(easel::DelayTime::create(step.wait));
        if (step.call) actions.push_back(easel::CallFunc::create(step.call));
    }
    runAction(easel::Sequence::createWithVector(actions));
}

void GamePlaySceneCleaning::celebrate() {
    if (easel::ParticleSystem* particles = getCompletionParticles()) particles->reset();
    playEffect(kStarSound, false);
}

void GamePlaySceneCleaning::showHandPointer(bool visible) {
    if (easel::Node* pointer = getHandPointer()) pointer->setVisible(visible);
}

void GamePlaySceneCleaning::placeHandPointer(const easel::Vec2& position, float rotation) {
    if (easel::Node* pointer = getHandPointer()) {
        pointer->setRotation(rotation);
        pointer->setPosition(position);
    }
}

easel::Node* GamePlaySceneCleaning::need(easel::Node* parent, const std::string& name, const char* file) {
    if (easel::Node* child = parent->getChildByName(name)) return child;
    easel::Log::error("%s: no node \"%s\" under \"%s\" in %s; the activity goes on without it", kClassName,
                      name.c_str(), parent->getName().c_str(), file);
    return addStandIn(parent, name, easel::Node::create());
}

easel::Sprite* GamePlaySceneCleaning::needSprite(easel::Node* parent, const std::string& name,
                                                 const char* file) {
    easel::Node* child = parent->getChildByName(name);
    if (auto* sprite = dynamic_cast<easel::Sprite*>(child)) return sprite;
    easel::Log::error("%s: no picture \"%s\" under \"%s\" in %s; the activity goes on without it", kClassName,
                      name.c_str(), parent->getName().c_str(), file);
    easel::Sprite* standIn = easel::Sprite::create();
    addStandIn(parent, name, standIn);
    return standIn;
}

easel::Node* GamePlaySceneCleaning::addStandIn(easel::Node* parent, const std::string& name,
                                               easel::Node* standIn) {
    // A plain node of that name may already be there; the stand-in then sits beside it.
    standIn->setName(name);
    standIn->setVisible(false);
    standIn->setPosition(kStandInOrigin - kStandInSpacing * static_cast<float>(standInCount_++),
                         kStandInOrigin);
    parent->addChild(standIn);
    return standIn;
}

easel::Timeline* GamePlaySceneCleaning::runTimeline(easel::Node* node, const char* file, bool pauseAtStart) {
    easel::Timeline* timeline = easel::SceneReader::createTimeline(file);
    node->runAction(timeline);
    if (pauseAtStart) timeline->gotoFrameAndPause(0);
    return timeline;
}

easel::Vec2 GamePlaySceneCleaning::toParentSpace(const easel::Node* node, const easel::Vec2& point) const {
    const easel::Node* parent = node->getParent();
    if (parent == nullptr || parent == this) return point;
    return parent->convertToNodeSpace(convertToWorldSpace(point));
}

bool GamePlaySceneCleaning::hits(const easel::Node* node, const easel::Vec2& point) const {
    return node->getBoundingBox().containsPoint(toParentSpace(node, point));
}

bool GamePlaySceneCleaning::overlaps(const easel::Node* a, const easel::Node* b) {
    if (a->getParent() == b->getParent()) return a->getBoundingBox().intersectsRect(b->getBoundingBox());
    return a->getWorldBoundingBox().intersectsRect(b->getWorldBoundingBox());
}

void GamePlaySceneCleaning::moveTo(easel::Node* node, const easel::Vec2& point) const {
    node->setPosition(toParentSpace(node, point));
}
