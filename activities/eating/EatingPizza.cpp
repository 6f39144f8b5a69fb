// The pizza board, after the juice and the fruit have been served: three ingredient tools dragged onto the
// dough one after another, then four taps (tomato, oven, baking, cutting), and the board gives way to a plate
// of four slices.

#include <string>

#include "activities/eating/EatingAssets.h"
#include "activities/eating/GamePlaySceneEating.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "services/frame/Cues.h"

using namespace eating;

namespace {

// Runs the pizza board as a chain in which each step opens the next one after a fixed wait. The
// tools go through a drag group whose landing rule calls toolApplied, which arms the following
// tool or, after the last, the first of four tap flags. tapPizzaSteps then passes the turn from
// flag to flag until showPlate closes the board and arms the slice in items_, where serving takes
// over. Tool idles, drops and tap animations share pizzaTimeline_, so a step starts its animation
// only when its turn comes.
struct Tool {
    const char* node;
    const char* revealed;  // the layer it shows on the dough while held
    // 255 means the layer's opacity is left as it is; another value is set on each pick.
    std::uint8_t revealedOpacity;
    const char* pickSound;
    const char* dropVoice;
    const char* dropAnimation;
    const char* idleAnimation;
};
// Rows stand in order of use, and the index also selects the entry in kToolHomes, so both tables
// must be reordered together.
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

// The four taps after the tools, in the child's order: each waits with its hint, then plays its
// animation and sound, and when its work is done the next one waits (after the cutting, the plate).
struct PizzaTap {
    GamePlaySceneEating::Tap step;
    const char* area;  // board child whose box answers
    const char* hint;  // played while it waits
    bool hintLoops;
    const char* animation;
    const char* sound;
    float workTime;
};
constexpr PizzaTap kPizzaTaps[] = {
    {GamePlaySceneEating::Tomato, "tomato", "tomatoAnim", true, "tomatoW", kBowlSound, 1.0f},
    {GamePlaySceneEating::Oven, "btn3", "btn3Anim", false, "ovenCome", kBowlSound, 1.0f},
    {GamePlaySceneEating::Bake, "fullPizza", "handIndi", false, "backing", kBowlSound, 3.33f},
    {GamePlaySceneEating::Cut, "btn4", "btn4Anim", true, "cutting", "sounds/eating-scene/speaking/p1.mp3",
     3.33f},
};
constexpr int kPizzaTapCount = static_cast<int>(std::size(kPizzaTaps));
static_assert(kPizzaTapCount == GamePlaySceneEating::kTapCount - GamePlaySceneEating::Tomato);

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
    for (int t = 0; t < kPizzaTapCount; ++t)
        addTap(kPizzaTaps[t].step, pizzaChild(kPizzaTaps[t].area), [this, t] { pizzaTapped(t); });
    bakeHand_ = pizzaChild("handPPizza");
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

// Kept apart from toolLetGo because a released tool loses its layer at once but stays enlarged
// until its glide home ends.
void GamePlaySceneEating::toolRests(int i) {
    tools_[i].node->setScale(1.0f);
    pizzaTimeline_->play(kTools[i].idleAnimation, true);
}

// 0.75 s after the third child's arrival began.
void GamePlaySceneEating::startPizzaBoard() {
    pizzaBoard_->runAction(easel::EaseCubicInOut::create(easel::ScaleTo::create(kBoardScaleTime, 1.0f)));
    // Armed in the same call that starts the scaling, so the first tool can be picked before the
    // board reaches full size.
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
        {kTomatoComesTime, [this] { pizzaTapWaits(0); }},
    });
}

void GamePlaySceneEating::pizzaTapWaits(int t) {
    taps_.arm(kPizzaTaps[t].step);
    pizzaTimeline_->play(kPizzaTaps[t].hint, kPizzaTaps[t].hintLoops);
}

// Tap t of the four, answered only inside its own box.
void GamePlaySceneEating::pizzaTapped(int t) {
    const PizzaTap& tap = kPizzaTaps[t];
    // The baking hint goes as the pizza goes in.
    if (tap.step == Bake) bakeHand_->setOpacity(0);
    pizzaTimeline_->play(tap.animation, false);
    playEffect(tap.sound, false);
    runSteps({{tap.workTime, [this, t] {
                   if (t + 1 < kPizzaTapCount)
                       pizzaTapWaits(t + 1);
                   else
                       showPlate();
               }}});
}

void GamePlaySceneEating::toolLetGoShort() {
    const int tool = tools_.held();
    if (tool < 0) return;
    toolLetGo(tool);
    tools_.glideHeldHome(kGlideHome, [this](int i) {
        toolRests(i);
        tools_.arm(i);
    });
}

void GamePlaySceneEating::showPlate() {
    pizzaBoard_->runAction(easel::ScaleTo::create(kBoardScaleTime, 0.0f));
    for (easel::Node* slice : slices_) slice->setVisible(true);
    for (std::size_t s = 0; s < kBouncingSlices; ++s) {
        slices_[s]->runAction(
            easel::Sequence::create(easel::MoveBy::create(kSliceBounceTime, kSliceBounce),
                                    easel::MoveBy::create(kSliceBounceTime, -kSliceBounce)));
    }
    shakeSlice();
    items_.arm(Plate);
}
