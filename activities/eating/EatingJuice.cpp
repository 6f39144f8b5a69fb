// The juice bar, the first of the children's courses: the juicer is tapped, three of six fruits go into it, a
// touch runs it, a touch pours the juice; then the glass is served (EatingServing.cpp).

#include <array>
#include <string>

#include "activities/eating/EatingAssets.h"
#include "activities/eating/GamePlaySceneEating.h"
#include "engine/action/Actions.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "services/frame/Cues.h"

using namespace eating;

namespace {

struct Fruit {
    const char* node;
    const char* dropAnimation;  // juice timeline
    const char* slotImage;
    const char* voice;
    const char* piece;     // juicer child shown when it lands
    easel::Color3B juice;  // what it gives the juice (the juice pictures are white, tinted by this)
};
constexpr Fruit kFruits[GamePlaySceneEating::kFruitCount] = {
    {"nashpate",
     "nashpatiAnim",
     "fruit/0A.png",
     "sounds/eating-scene/speaking/p0.mp3",
     "piece1",
     {192, 235, 117}},
    {"strawberry",
     "strawberryAnim",
     "fruit/1A.png",
     "sounds/eating-scene/speaking/p1.mp3",
     "piece2",
     {255, 107, 107}},
    {"banana",
     "bananaAnim",
     "fruit/2A.png",
     "sounds/eating-scene/speaking/p2.mp3",
     "piece3",
     {255, 224, 102}},
    {"orange", "orangeAnim", "fruit/0.png", "sounds/eating-scene/speaking/p0.mp3", "piece4", {255, 146, 43}},
    {"apple", "appleAnim", "fruit/1.png", "sounds/eating-scene/speaking/p1.mp3", "piece5", {250, 82, 82}},
    {"lemon", "lemonAnim", "fruit/2.png", "sounds/eating-scene/speaking/p2.mp3", "piece6", {255, 236, 153}},
};
// Everything that shows the juice made, in the juicer's file: the jar, the stream, the glass.
constexpr const char* kJuiceShownInJuicer[] = {"machine/jarJuice", "stream", "glass/glassJuice"};
// The glass on the boy's tray once he has it.
constexpr const char* kServedJuice = "glassWithBoy/glassJuice";
// The glass in his request bubble, and the fruits drawn beside it.
constexpr const char* kAskedJuiceGlass = "bubble/juice/glassJuice";
static_assert(std::size(kJuiceShownInJuicer) + 1 == GamePlaySceneEating::kJuiceShownCount);
// Where each fruit goes back to, in "frame".
const easel::Vec2 kFruitHomes[GamePlaySceneEating::kFruitCount] = {
    {98.97f, 249.97f},  {235.23f, 248.24f}, {364.6f, 241.34f},
    {112.77f, 111.98f}, {250.76f, 115.43f}, {374.95f, 118.88f},
};
constexpr const char* kSlotNodes[GamePlaySceneEating::kSlotCount] = {"selected1", "selected2", "selected3"};

constexpr float kFruitsReadyDelay = 0.5f;
// The drop animation's length: the fruit has fallen into the jar when it lands.
constexpr float kFruitLandsDelay = 1.17f;
constexpr float kRunReadyDelay = 0.5f;
constexpr float kJuicingTime = 1.33f;
constexpr float kPouringTime = 1.33f;

constexpr const char* kGrinderSound = "sounds/eating-scene/grander.mp3";
constexpr const char* kPouringSound = "sounds/eating-scene/pouring-liquid.mp3";

// The juice of three fruits is the mean of their colours.
template <typename Fruits>
easel::Color3B juiceOf(const Fruits& fruits) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int k : fruits) {
        if (k < 0 || k >= GamePlaySceneEating::kFruitCount) continue;
        r += kFruits[k].juice.r;
        g += kFruits[k].juice.g;
        b += kFruits[k].juice.b;
        ++n;
    }
    if (n == 0) return easel::Color3B::white();
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
            static_cast<std::uint8_t>(b / n)};
}

// The pieces of the first two fruits show only when they take a slot; the others' show on landing, even
// for a fourth fruit that finds every slot taken.
bool pieceShowsOnLanding(int fruit) { return fruit >= 2; }

}  // namespace

void GamePlaySceneEating::loadJuiceBar() {
    fruitFrame_ = need(juicer_, "frame", kJuiceFile);
    juicerTapArea_ = need(root_, "rect", kRootFile);
    machineHand_ = need(root_, "handPMachineOn", kRootFile);
    fruitHand_ = juiceChild("handP");
    runHand_ = juiceChild("handPForRun");
    pourHand_ = juiceChild("handPRunMachine");
    for (int k = 0; k < kFruitCount; ++k) pieces_[static_cast<std::size_t>(k)] = juiceChild(kFruits[k].piece);
    for (int s = 0; s < kSlotCount; ++s)
        slots_[static_cast<std::size_t>(s)] = needSprite(fruitFrame_, kSlotNodes[s], kJuiceFile);
    for (std::size_t i = 0; i < std::size(kJuiceShownInJuicer); ++i)
        juiceShown_[i] = need(juicer_, kJuiceShownInJuicer[i], kJuiceFile);
    juiceShown_.back() = need(root_, kServedJuice, kRootFile);
    easel::Node* hopper = juiceChild("rect");
    for (int k = 0; k < kFruitCount; ++k)
        fruits_.add(need(fruitFrame_, kFruits[k].node, kJuiceFile), hopper, kFruitHomes[k]);
    fruits_.setRules({
        .picked =
            [this](int) {
                fruitHand_->setOpacity(0);
                playEffect(kDraggedSound, false);
            },
        // Lands the moment its box meets the hopper's, compared as world boxes.
        .arrived = nullptr,
        .landed =
            [this](int k) {
                fruits_[k].node->setVisible(false);
                juiceTimeline_->play(kFruits[k].dropAnimation, false);
                runSteps({{kFruitLandsDelay, [this, k] { fruitLands(k); }}});
            },
        // A release is a glide home (fruitsLetGoShort); the juice bar has no idle hint.
        .returned = nullptr,
        .idle = nullptr,
    });
    addTap(OpenJuicer, juicerTapArea_, [this] { openJuicer(); });
    // The juicer runs, then pours, on a touch anywhere.
    addTap(RunJuicer, nullptr, [this] { runJuicer(); });
    addTap(Pour, nullptr, [this] { pourJuice(); });
    selectedFruit_.fill(0);
    // The boy asks for the juice the hint hand makes: its fruits beside the glass, the glass its colour.
    need(popup_, kAskedJuiceGlass, kPopupFile)->setColor(juiceOf(kAskedJuice));
}

// The end of the opening: the juicer's hint shivers and the juicer answers a tap.
void GamePlaySceneEating::juicerReady() {
    machineHand_->setVisible(true);
    shiverHint(machineHand_);
    taps_.arm(OpenJuicer);
}

void GamePlaySceneEating::openJuicer() {
    playEffect(kBowlSound, false);
    popupTimeline_->play("juiceBack", false);
    machineHand_->setVisible(false);
    juiceTimeline_->play("frameCome", false);
    runSteps({{kFruitsReadyDelay, [this] {
                   juiceTimeline_->play("indi", true);
                   fruits_.armAll();
               }}});
}

void GamePlaySceneEating::fruitsLetGoShort() {
    fruits_.glideHeldHome(kGlideHome, [this](int k) {
        // Only while fruits are still wanted: once three are in, a late return stays unarmed.
        if (!fruitsCollected_) fruits_.arm(k);
    });
}

void GamePlaySceneEating::fruitLands(int k) {
    playEffect(kFruits[k].voice, false);
    easel::Node* piece = pieces_[static_cast<std::size_t>(k)];
    if (pieceShowsOnLanding(k)) piece->setVisible(true);
    for (int s = 0; s < kSlotCount; ++s) {
        if (selectedFruit_[static_cast<std::size_t>(s)] != 0) continue;
        selectedFruit_[static_cast<std::size_t>(s)] = k + 1;
        easel::Sprite* slot = slots_[static_cast<std::size_t>(s)];
        slot->setVisible(true);
        slot->setImage(kFruits[k].slotImage);
        if (!pieceShowsOnLanding(k)) piece->setVisible(true);
        return;
    }
}

void GamePlaySceneEating::collectDataOfFruits(float) {
    for (int slot : selectedFruit_)
        if (slot < 1) return;
    unschedule(kFruitCheckKey);
    fruitsCollected_ = true;
    // No fruit answers any more; one still under the finger glides home and leaves with the tray, so
    // nothing is left floating over the table.
    fruits_.glideHeldHome(kGlideHome);
    fruits_.disarmAll();
    // The juice is the colour of the three fruits that went in, whichever they are.
    std::array<int, kSlotCount> chosen{};
    for (int s = 0; s < kSlotCount; ++s)
        chosen[static_cast<std::size_t>(s)] = selectedFruit_[static_cast<std::size_t>(s)] - 1;
    const easel::Color3B juice = juiceOf(chosen);
    for (easel::Node* shown : juiceShown_) shown->setColor(juice);
    juiceTimeline_->play("frameBack", false);
    runSteps({{kRunReadyDelay, [this] {
                   runHand_->setVisible(true);
                   shiverHint(runHand_);
                   taps_.arm(RunJuicer);
               }}});
}

// Any touch but home runs it (the frame keeps home's touch from reaching here).
void GamePlaySceneEating::runJuicer() {
    runHand_->setVisible(false);
    juiceTimeline_->play("shakeMaking", false);
    playEffect(kGrinderSound, false);
    for (easel::Node* piece : pieces_) piece->runAction(easel::ScaleTo::create(kJuicingTime, 0.0f));
    runSteps({{kJuicingTime, [this] {
                   stopAllEffect();
                   pourHand_->setVisible(true);
                   shiverHint(pourHand_);
                   taps_.arm(Pour);
               }}});
}

// Any touch but home pours it.
void GamePlaySceneEating::pourJuice() {
    pourHand_->setVisible(false);
    juiceTimeline_->play("pouringShake", false);
    playEffect(kPouringSound, false);
    runSteps({{kPouringTime, [this] {
                   stopAllEffect();
                   items_.arm(Glass);
                   juiceTimeline_->play("handJuiceToBoy", true);
               }}});
}
