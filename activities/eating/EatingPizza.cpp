// Stage 5, the pizza board: three ingredient tools dragged onto the dough one after another, then four
// taps (tomato, oven, baking, cutting), and the board gives way to a plate of four slices.

#include <string>

#include "activities/eating/EatingAssets.h"
#include "activities/eating/GamePlaySceneEating.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"

using namespace eating;

namespace {

struct Tool {
    const char* node;
    const char* revealed;  // the layer it shows on the dough while held
    std::uint8_t revealedOpacity;
    const char* pickSound;
    const char* dropVoice;
    const char* dropAnimation;
    const char* idleAnimation;
};
constexpr Tool kTools[GamePlaySceneEating::kToolCount] = {
    {"btn0", "flour", 255, kPiecesSound, "sounds/eating-scene/speaking/4.mp3", "rollerAnim", "btn0Anim"},
    {"btn1", "cheeseParticles", 120, kBowlSound, "sounds/eating-scene/speaking/0.mp3", "cheeseAnim",
     "btn1Anim"},
    {"btn2", "sauceW", 120, kBowlSound, "sounds/eating-scene/speaking/1.mp3", "sauceApply", "btn2Anim"},
};
// In board space.
const easel::Vec2 kToolHomes[GamePlaySceneEating::kToolCount] = {
    {61.5f, 487.94f}, {76.47f, 388.01f}, {72.35f, 303.01f}};
constexpr float kHeldToolScale = 2.0f;

constexpr float kBoardScaleTime = 0.5f;
constexpr float kToolWorkTime = 2.0f;
constexpr float kTomatoComesTime = 1.0f;
constexpr float kTomatoTime = 1.0f;
constexpr float kOvenTime = 1.0f;
constexpr float kBakingTime = 3.33f;
constexpr float kCuttingTime = 3.33f;
constexpr const char* kCuttingVoice = "sounds/eating-scene/speaking/p1.mp3";

constexpr const char* kSlices[GamePlaySceneEating::kSliceCount] = {"pizza1", "pizza2", "pizza3", "pizza4"};
constexpr std::size_t kBouncingSlices = 3;
const easel::Vec2 kSliceBounce(0.0f, 50.0f);
constexpr float kSliceBounceTime = 0.25f;

}  // namespace

void GamePlaySceneEating::loadPizzaBoard() {
    easel::Node* dough = pizzaChild("rect");
    for (int i = 0; i < kToolCount; ++i) {
        tools_.add(pizzaChild(kTools[i].node), dough, kToolHomes[i]);
        revealed_[static_cast<std::size_t>(i)] = pizzaChild(kTools[i].revealed);
    }
    tomato_ = pizzaChild("tomato");
    oven_ = pizzaChild("btn3");
    fullPizza_ = pizzaChild("fullPizza");
    bakeHand_ = pizzaChild("handPPizza");
    cutter_ = pizzaChild("btn4");
    easel::Node* plate = need(root_, "plateForPizza", kRootFile);
    for (std::size_t s = 0; s < std::size(kSlices); ++s) slices_[s] = need(plate, kSlices[s], kRootFile);
    tools_.setRules({
        .picked =
            [this](int i) {
                tools_[i].node->setScale(kHeldToolScale);
                pizzaTimeline_->pause();
                easel::Node* layer = revealed_[static_cast<std::size_t>(i)];
                layer->setVisible(true);
                if (kTools[i].revealedOpacity != 255) layer->setOpacity(kTools[i].revealedOpacity);
                playEffect(kTools[i].pickSound, false);
            },
        // Lands when its box meets the dough's drop area (both on the board).
        .arrived = nullptr,
        .landed = [this](int i) { toolApplied(i); },
        // Only when a new finger takes over (a release glides instead): the tool is back home at once.
        .returned =
            [this](int i) {
                toolLetGo(i);
                toolRests(i);
            },
        .idle = nullptr,
    });
}

void GamePlaySceneEating::toolLetGo(int i) { revealed_[static_cast<std::size_t>(i)]->setVisible(false); }

void GamePlaySceneEating::toolRests(int i) {
    tools_[i].node->setScale(1.0f);
    pizzaTimeline_->play(kTools[i].idleAnimation, true);
}

// 0.75 s after the third child's arrival began.
void GamePlaySceneEating::startPizzaBoard() {
    pizzaBoard_->runAction(easel::EaseCubicInOut::create(easel::ScaleTo::create(kBoardScaleTime, 1.0f)));
    tools_.arm(0);
    pizzaTimeline_->play(kTools[0].idleAnimation, true);
}

// The revealed layer stays on the dough.
void GamePlaySceneEating::toolApplied(int i) {
    playEffect(kTools[i].dropVoice, false);
    tools_[i].node->setVisible(false);
    pizzaTimeline_->play(kTools[i].dropAnimation, false);
    if (i + 1 < kToolCount) {
        runSteps({{kToolWorkTime, [this, i] {
                       tools_.arm(i + 1);
                       pizzaTimeline_->play(kTools[i + 1].idleAnimation, true);
                   }}});
        return;
    }
    runSteps({
        {kToolWorkTime, [this] { pizzaTimeline_->play("tomattoCome", false); }},
        {kTomatoComesTime,
         [this] {
             tomatoArmed_ = true;
             pizzaTimeline_->play("tomatoAnim", true);
         }},
    });
}

// The four taps, each only inside its own box.
void GamePlaySceneEating::tapPizzaSteps(const easel::Vec2& point) {
    if (tomatoArmed_ && hits(tomato_, point)) {
        tomatoArmed_ = false;
        pizzaTimeline_->play("tomatoW", false);
        playEffect(kBowlSound, false);
        runSteps({{kTomatoTime, [this] {
                       ovenArmed_ = true;
                       pizzaTimeline_->play("btn3Anim", false);
                   }}});
    }
    if (ovenArmed_ && hits(oven_, point)) {
        ovenArmed_ = false;
        pizzaTimeline_->play("ovenCome", false);
        playEffect(kBowlSound, false);
        runSteps({{kOvenTime, [this] {
                       bakeArmed_ = true;
                       pizzaTimeline_->play("handIndi", false);
                   }}});
    }
    if (bakeArmed_ && hits(fullPizza_, point)) {
        bakeHand_->setOpacity(0);
        bakeArmed_ = false;
        pizzaTimeline_->play("backing", false);
        playEffect(kBowlSound, false);
        runSteps({{kBakingTime, [this] {
                       cutArmed_ = true;
                       pizzaTimeline_->play("btn4Anim", true);
                   }}});
    }
    if (cutArmed_ && hits(cutter_, point)) {
        cutArmed_ = false;
        pizzaTimeline_->play("cutting", false);
        playEffect(kCuttingVoice, false);
        runSteps({{kCuttingTime, [this] { showPlate(); }}});
    }
}

void GamePlaySceneEating::showPlate() {
    pizzaBoard_->runAction(easel::ScaleTo::create(kBoardScaleTime, 0.0f));
    for (easel::Node* slice : slices_) slice->setVisible(true);
    for (std::size_t s = 0; s < kBouncingSlices; ++s) {
        slices_[s]->runAction(
            easel::Sequence::create(easel::MoveBy::create(kSliceBounceTime, kSliceBounce),
                                    easel::MoveBy::create(kSliceBounceTime, -kSliceBounce)));
    }
    shiver(slices_[0], 0.0f, kShiver);
    items_.arm(Plate);
}
