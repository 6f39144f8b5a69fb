// Stage 1, the juice bar: the juicer is tapped, three of six fruits go into it, a touch runs it, a touch
// pours the juice; then the glass is served (EatingServing.cpp).

#include <string>

#include "activities/eating/EatingAssets.h"
#include "activities/eating/GamePlaySceneEating.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace eating;

namespace {

struct Fruit {
    const char* node;
    const char* dropAnimation;  // juice timeline
    const char* slotImage;
    const char* voice;
    const char* piece;  // juicer child shown when it lands
};
constexpr Fruit kFruits[GamePlaySceneEating::kFruitCount] = {
    {"nashpate", "nashpatiAnim", "fruit/0A.png", "sounds/eating-scene/speaking/p0.mp3", "piece1"},
    {"strawberry", "strawberryAnim", "fruit/1A.png", "sounds/eating-scene/speaking/p1.mp3", "piece2"},
    {"banana", "bananaAnim", "fruit/2A.png", "sounds/eating-scene/speaking/p2.mp3", "piece3"},
    {"orange", "orangeAnim", "fruit/0.png", "sounds/eating-scene/speaking/p0.mp3", "piece4"},
    {"apple", "appleAnim", "fruit/1.png", "sounds/eating-scene/speaking/p1.mp3", "piece5"},
    {"lemon", "lemonAnim", "fruit/2.png", "sounds/eating-scene/speaking/p2.mp3", "piece6"},
};
// Where each fruit goes back to, in "frame".
const easel::Vec2 kFruitHomes[GamePlaySceneEating::kFruitCount] = {
    {98.97f, 249.97f},  {235.23f, 248.24f}, {364.6f, 241.34f},
    {112.77f, 111.98f}, {250.76f, 115.43f}, {374.95f, 118.88f},
};
constexpr const char* kSlotNodes[GamePlaySceneEating::kSlotCount] = {"selected1", "selected2", "selected3"};
constexpr int kPieceCount = 6;

constexpr float kFruitsReadyDelay = 0.5f;
// The drop animation's length: the fruit has fallen into the jar when it lands.
constexpr float kFruitLandsDelay = 1.17f;
constexpr float kRunReadyDelay = 0.5f;
constexpr float kJuicingTime = 1.33f;
constexpr float kPouringTime = 1.33f;

constexpr const char* kGrinderSound = "sounds/eating-scene/grander.mp3";
constexpr const char* kPouringSound = "sounds/eating-scene/pouring-liquid.mp3";

// The pieces of the first two fruits show only when they take a slot; the others' show on landing, even
// for a fourth fruit that finds every slot taken.
bool pieceShowsOnLanding(int fruit) { return fruit >= 2; }

}  // namespace

void GamePlaySceneEating::loadJuiceBar() {
    fruitFrame_ = need(juicer_, "frame", kJuiceFile);
    easel::Node* hopper = juiceChild("rect");
    for (int k = 0; k < kFruitCount; ++k) {
        kit::DragGroup& group = fruitGroup(k);
        group.add(need(fruitFrame_, kFruits[k].node, kJuiceFile), hopper, kFruitHomes[k]);
        group.setRules({
            .picked =
                [this](int) {
                    juiceChild("handP")->setOpacity(0);
                    playEffect(kDraggedSound, false);
                },
            // Lands the moment its box meets the hopper's, compared as world boxes.
            .arrived = nullptr,
            .landed =
                [this, k](int) {
                    fruitGroup(k)[0].node->setVisible(false);
                    juiceTimeline_->play(kFruits[k].dropAnimation, false);
                    runSteps({{kFruitLandsDelay, [this, k] { fruitLands(k); }}});
                },
            // A release is a glide home (activityTouchEnded); the juice bar has no idle hint.
            .returned = nullptr,
            .idle = nullptr,
        });
    }
    selectedFruit_.fill(0);
}

// Opening step 4: the juicer's hint shivers and the juicer answers a tap.
void GamePlaySceneEating::openJuicer() {
    easel::Node* hand = need(root_, "handPMachineOn", kRootFile);
    hand->setVisible(true);
    shiver(hand, kShiver, 0.0f);
    juicePopupArmed_ = true;
}

void GamePlaySceneEating::tapJuicer(const easel::Vec2& point) {
    if (!juicePopupArmed_ || !hits(need(root_, "rect", kRootFile), point)) return;
    playEffect(kBowlSound, false);
    juicePopupArmed_ = false;
    popupTimeline_->play("juiceBack", false);
    need(root_, "handPMachineOn", kRootFile)->setVisible(false);
    juiceTimeline_->play("frameCome", false);
    runSteps({{kFruitsReadyDelay, [this] {
                   juiceTimeline_->play("indi", true);
                   for (kit::DragGroup& group : fruits_) group.armAll();
               }}});
}

void GamePlaySceneEating::fruitLands(int k) {
    playEffect(kFruits[k].voice, false);
    if (pieceShowsOnLanding(k)) juiceChild(kFruits[k].piece)->setVisible(true);
    for (int s = 0; s < kSlotCount; ++s) {
        if (selectedFruit_[static_cast<std::size_t>(s)] != 0) continue;
        selectedFruit_[static_cast<std::size_t>(s)] = k + 1;
        easel::Sprite* slot = needSprite(fruitFrame_, kSlotNodes[s], kJuiceFile);
        slot->setVisible(true);
        slot->setImage(kFruits[k].slotImage);
        if (!pieceShowsOnLanding(k)) juiceChild(kFruits[k].piece)->setVisible(true);
        return;
    }
}

void GamePlaySceneEating::collectDataOfFruits(float) {
    for (int slot : selectedFruit_)
        if (slot < 1) return;
    unschedule(kFruitCheckKey);
    fruitsCollected_ = true;
    // A fruit held now stays where the finger left it: it no longer follows or goes home.
    for (kit::DragGroup& group : fruits_) group.disarmAll();
    juiceTimeline_->play("frameBack", false);
    runSteps({{kRunReadyDelay, [this] {
                   easel::Node* hand = juiceChild("handPForRun");
                   hand->setVisible(true);
                   shiver(hand, kShiver, 0.0f);
                   machineRunArmed_ = true;
               }}});
}

// Any touch but home runs it (the frame keeps home's touch from reaching here).
void GamePlaySceneEating::runJuicer() {
    machineRunArmed_ = false;
    juiceChild("handPForRun")->setVisible(false);
    juiceTimeline_->play("shakeMaking", false);
    playEffect(kGrinderSound, false);
    for (int p = 1; p <= kPieceCount; ++p)
        juiceChild(("piece" + std::to_string(p)).c_str())
            ->runAction(easel::ScaleTo::create(kJuicingTime, 0.0f));
    runSteps({{kJuicingTime, [this] {
                   stopAllEffect();
                   easel::Node* hand = juiceChild("handPRunMachine");
                   hand->setVisible(true);
                   shiver(hand, kShiver, 0.0f);
                   pourArmed_ = true;
               }}});
}

void GamePlaySceneEating::pourJuice() {
    pourArmed_ = false;
    juiceChild("handPRunMachine")->setVisible(false);
    juiceTimeline_->play("pouringShake", false);
    playEffect(kPouringSound, false);
    runSteps({{kPouringTime, [this] {
                   stopAllEffect();
                   items_.arm(Glass);
                   juiceTimeline_->play("handJuiceToBoy", true);
               }}});
}
