// Set-up, the opening and the touch dispatch that all stages share. The stages are in EatingJuice.cpp (the
// juice bar), EatingPizza.cpp (the pizza board) and EatingServing.cpp (carrying items to the children, their
// turns and the end).

#include "activities/eating/GamePlaySceneEating.h"

#include <cassert>
#include <string>

#include "activities/eating/EatingAssets.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"

using namespace eating;

namespace {

const FrameDefinition kFrame = {
    .className = GamePlaySceneEating::kClassName,
    .homePosition = {780.0f, 550.0f},
    .soundPosition = {850.0f, 550.0f},
    .completionParticles = "particles/endScene.plist",
    .completionCue = CompletionCue::Shake,
    // Stays at scale 0 for the activity's whole life.
    .nextButtonImage = "next.png",
    .nextPosition = {920.0f, 550.0f},
};

constexpr float kFruitCheckInterval = 0.2f;

// The opening: the teacher speaks, the first boy comes, then his request and the juicer's hint.
constexpr const char* kStartVoice = "sounds/eating-scene/speaking/start.mp3";
constexpr float kFirstChildDelay = 3.0f;
constexpr float kRequestDelay = 0.5f;
constexpr float kJuicerReadyDelay = 0.5f;

constexpr const char* kChildFiles[GamePlaySceneEating::kChildCount] = {"eatingChar1.csb", "eatingChar2.csb",
                                                                       "eatingChar3.csb", "eatingChar4.csb"};

}  // namespace

const FrameDefinition& GamePlaySceneEating::frameDefinition() const { return kFrame; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlaySceneEating::setUpActivity() {
    loadTable();
    loadChildren();
    loadJuiceBar();
    loadPizzaBoard();
    loadServing();
    collectDataOfFruits(0.0f);
    if (!fruitsCollected_)
        schedule([this](float dt) { collectDataOfFruits(dt); }, kFruitCheckInterval, kFruitCheckKey);
    return true;
}

void GamePlaySceneEating::loadTable() {
    root_ = addSceneRoot(kRootFile);
    rootTimeline_ = runTimeline(root_, kRootFile);

    popup_ = need(root_, "popup", kRootFile);
    popupTimeline_ = runTimeline(popup_, kPopupFile);
    juicer_ = need(root_, "juiceMaking", kRootFile);
    juiceTimeline_ = runTimeline(juicer_, kJuiceFile);
    pizzaBoard_ = need(root_, "pizza", kRootFile);
    pizzaTimeline_ = runTimeline(pizzaBoard_, kPizzaFile);
}

void GamePlaySceneEating::loadChildren() {
    for (int n = 0; n < kChildCount; ++n) {
        easel::Node* child = need(root_, "char" + std::to_string(n + 1), kRootFile);
        childTimelines_[static_cast<std::size_t>(n)] = runTimeline(child, kChildFiles[n], false);
        childTimelines_[static_cast<std::size_t>(n)]->play("Breathing", true);
    }
}

void GamePlaySceneEating::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kStartVoice, false);
    runSteps({
        {kFirstChildDelay, [this] { childArrives(0); }},
        {kRequestDelay,
         [this] {
             playEffect(kBowlSound, false);
             popupTimeline_->play("juiceCome", false);
         }},
        {kJuicerReadyDelay, [this] { juicerReady(); }},
    });
}

void GamePlaySceneEating::leavingActivity() { unschedule(kFruitCheckKey); }

// ---- touches ---------------------------------------------------------------------------------------

// The frame has already checked the lock and the home button (a tap on home runs nothing of this), moved
// the sparkle, and moves whatever is held. Here: the order in which a touch-down tests the steps; each
// test is independent, as only one step is armed at a time (the fruits excepted).
bool GamePlaySceneEating::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    if (pressNext(point)) return true;
    taps_.tap(OpenJuicer, point);
    fruits_.pickAll(point);
    taps_.tap(RunJuicer, point);
    taps_.tap(Pour, point);
    for (Item item : {Glass, Spoon, Bottle, Sweet}) pickItem(item, point);
    tools_.pick(point);
    for (Tap step : {Tomato, Oven, Bake, Cut}) taps_.tap(step, point);
    for (Item item : {Plate, Lemon, Apple, Banana}) pickItem(item, point);
    return true;
}

// Whatever the finger let go short of its place glides home (a new finger taking over sends it home at
// once instead, through the groups' `returned`).
void GamePlaySceneEating::activityTouchEnded(easel::Touch*, const easel::Vec2&) {
    fruitsLetGoShort();
    itemLetGoShort();
    toolLetGoShort();
}

bool GamePlaySceneEating::pressNext(const easel::Vec2& point) {
    // hits() never finds the button at scale 0, where it stays: a tap at (920, 550) plays on.
    if (!hits(getNextButton(), point)) return false;
    playEffect(kit::kClickSound, false);
    stopAllEffect();
    disableSceneTouch();
    unschedule(kFruitCheckKey);
    easel::Director::instance().getEventDispatcher().removeAllEventListeners();
    runWithInterScene(createScene());
    return true;
}

// ---- shared by the stages ----------------------------------------------------------------------------

void GamePlaySceneEating::addTap([[maybe_unused]] Tap step, easel::Node* area, std::function<void()> tapped) {
    [[maybe_unused]] const int added = taps_.add(area, std::move(tapped));
    assert(added == step);
}

void GamePlaySceneEating::shiverHint(easel::Node* hand) {
    shakeNode(hand, kit::kShiver.distance, 0.0f, kit::kShiver.time);
}

easel::Node* GamePlaySceneEating::juiceChild(const char* name) { return need(juicer_, name, kJuiceFile); }

easel::Node* GamePlaySceneEating::pizzaChild(const char* name) { return need(pizzaBoard_, name, kPizzaFile); }
