// Puzzle 3, the toys: each toy is carried onto its silhouette; a line joins the pair. The fifth match
// ends the activity: the home button calls the child back to the hub.

#include <string>

#include "activities/puzzle/GamePlayScenePuzzleSloving.h"
#include "activities/puzzle/PuzzleAssets.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"

using namespace puzzle;

namespace {

// A silhouette rests small, grows while its toy is held and settles back when matched.
constexpr float kShadowRestScale = 0.58f;
constexpr float kShadowHeldScale = 0.7f;
constexpr float kShadowSettleSeconds = 1.0f;
constexpr std::uint8_t kMatchedOpacity = 255;
constexpr float kLineSeconds = 1.0f;

constexpr const char* kPointer = "HandPointerAni";
constexpr const char* kLineSound = "sounds/linedraw.mp3";
constexpr const char* kAllMatchedSound = "sounds/when-done-line-draw.mp3";
constexpr float kBoardGoneDelay = 1.0f;

}  // namespace

void GamePlayScenePuzzleSloving::loadToys() {
    toyBoard_ = need(root_, "toymatchingBg", kRootFile);
    toyTimeline_ = runTimeline(toyBoard_, kToyFile);
    flower_ = need(toyBoard_, "flower", kToyFile);
    for (int k = 0; k < kToyCount; ++k) {
        const std::string n = std::to_string(k + 1);
        shadows_[k] = need(toyBoard_, "Shadow" + n, kToyFile);
        lines_[k] = need(toyBoard_, "line" + n, kToyFile);
        // Home is where the toy stands at creation.
        toys_.add(need(toyBoard_, "toy" + n, kToyFile), shadows_[k]);
    }
    toys_.setRules({
        .picked = [this](int k) { pickToy(k); },
        .arrived = [this](int k, const easel::Vec2& point) { return carryToy(k, point); },
        .landed = [this](int k) { matchToy(k); },
        .returned = [this](int k) { returnToy(k); },
        .idle = [this] { hintToys(); },
    });
}

void GamePlayScenePuzzleSloving::armToys() { toys_.armAll(); }

void GamePlayScenePuzzleSloving::hintToys() {
    if (!ended_) toyTimeline_->play(kPointer, false);
}

// The debug lines trace each step of a pick; the group has already made the toy the held one, so the
// last two lines follow each other.
void GamePlayScenePuzzleSloving::pickToy(int toy) {
    easel::Log::debug("toy maching1");
    playEffect(kClickSound, false);
    easel::Log::debug("toy maching2");
    shadows_[toy]->setScale(kShadowHeldScale);
    easel::Log::debug("toy maching3");
    flower_->setPosition(toys_[toy].node->getPosition());
    easel::Log::debug("toy maching4");
    flower_->setVisible(true);
    easel::Log::debug("toy maching5");
    easel::Log::debug("toy maching6");
    easel::Log::debug("toy maching7");
}

// The flower follows the finger with the toy; the toy is matched when it meets its silhouette.
bool GamePlayScenePuzzleSloving::carryToy(int toy, const easel::Vec2& point) {
    moveTo(flower_, point);
    return overlaps(toys_[toy].node, shadows_[toy]);
}

void GamePlayScenePuzzleSloving::matchToy(int toy) {
    flower_->setVisible(false);
    // The toy stays where it was dropped; the silhouette fills in under it.
    shadows_[toy]->setOpacity(kMatchedOpacity);
    shadows_[toy]->runAction(easel::ScaleTo::create(kShadowSettleSeconds, kShadowRestScale));
    lines_[toy]->runAction(easel::FadeIn::create(kLineSeconds));
    playEffect(kLineSound, false);
    runSteps({{kCheckDelay, [this] { matchingCheck(); }}});
}

void GamePlayScenePuzzleSloving::returnToy(int toy) {
    shadows_[toy]->setScale(kShadowRestScale);
    flower_->setVisible(false);
    runSteps({{kHintDelay, [this] { toys_.resumeIdle(); }}});
}

// One check per match; the first that sees all five ends the game, later ones do nothing.
void GamePlayScenePuzzleSloving::matchingCheck() {
    if (ended_ || !toys_.allDone()) return;
    ended_ = true;
    playEffect(kAllMatchedSound, false);
    burstCompletion();
    runSteps({{kBoardGoneDelay, [this] { toyBoard_->runAction(easel::FadeOut::create(kFadeSeconds)); }},
              {kFadeSeconds, [this] { callHome(); }}});
}
