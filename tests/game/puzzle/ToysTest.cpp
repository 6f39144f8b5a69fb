// Puzzle 3: toys onto their silhouettes, then the end.

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

constexpr const char* kLine = "sounds/linedraw.mp3";
constexpr const char* kAllMatched = "sounds/when-done-line-draw.mp3";
constexpr float kRest = 0.58f;
constexpr float kHeld = 0.7f;

class Toys : public PuzzleFixture {
  protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        playUpToToys();
        clickBase_ = effects(kClick);
    }
    // Clicks since the puzzle armed (the card's tap was one).
    int clicks() const { return effects(kClick) - clickBase_; }
    int clickBase_ = 0;
    bool matched(int k) { return scene_->toys()[k].done; }
};

TEST_F(Toys, AHeldToyGrowsItsSilhouetteAndTheFlowerFollowsIt) {
    EXPECT_FLOAT_EQ(node(shadow(1))->getScale(), kRest);
    host().touchDown(centre(toy(1)));
    EXPECT_EQ(clicks(), 1);
    EXPECT_FLOAT_EQ(node(shadow(1))->getScale(), kHeld);
    EXPECT_TRUE(node("toymatchingBg/flower")->isVisible());
    EXPECT_TRUE(node("toymatchingBg/flower")->getPosition().equals(node(toy(1))->getPosition()));
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(driver_.logged("toy maching" + std::to_string(n))) << n;

    const easel::Vec2 away(480.0f, 560.0f);
    host().touchMove(away);
    EXPECT_TRUE(node(toy(1))->getPosition().equals(away));
    EXPECT_TRUE(node("toymatchingBg/flower")->getPosition().equals(away));
    host().touchUp(away);
}

TEST_F(Toys, AToyLetGoAwayFromItsSilhouetteJumpsHomeAndTheHintPlaysOnceASecondLater) {
    driver_.advance(1.0 + 2.0);  // the first hint has come and gone
    const easel::Vec2 home = node(toy(2))->getPosition();
    const easel::Vec2 away(480.0f, 560.0f);
    host().touchDown(centre(toy(2)));
    host().touchMove(away);
    host().touchUp(away);
    EXPECT_TRUE(node(toy(2))->getPosition().equals(home));
    EXPECT_FLOAT_EQ(node(shadow(2))->getScale(), kRest);
    EXPECT_FALSE(node("toymatchingBg/flower")->isVisible());
    EXPECT_FALSE(matched(2));
    // It can be picked again at once.
    host().touchDown(centre(toy(2)));
    EXPECT_EQ(clicks(), 2);
    host().touchUp(centre(toy(2)));

    easel::Timeline* timeline = scene_->getToyTimeline();
    const int frameBefore = timeline->getCurrentFrame();
    driver_.advance(1.0 - 2 * kFrame);
    EXPECT_EQ(timeline->getCurrentFrame(), frameBefore);
    driver_.advance(4 * kFrame);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentAnimationName(), "HandPointerAni");
    driver_.advance(3.0);
    EXPECT_FALSE(timeline->isPlaying()) << "played once";
}

TEST_F(Toys, AToyMeetingItsSilhouetteIsMatchedAndItsLineIsDrawn) {
    host().touchDown(centre(toy(0)));
    host().touchMove(centre(shadow(0)));
    EXPECT_TRUE(matched(0));
    EXPECT_FALSE(node("toymatchingBg/flower")->isVisible());
    EXPECT_EQ(node(shadow(0))->getOpacity(), 255);
    EXPECT_EQ(effects(kLine), 1);
    // No longer follows the finger or goes home.
    host().touchMove(easel::Vec2(480.0f, 560.0f));
    host().touchUp(easel::Vec2(480.0f, 560.0f));
    driver_.advance(1.0 + kSlack);
    EXPECT_TRUE(node(toy(0))->getPosition().equals(node(shadow(0))->getPosition()));
    EXPECT_FLOAT_EQ(node(shadow(0))->getScale(), kRest);
    EXPECT_EQ(node(line(0))->getOpacity(), 255);
    host().touchDown(centre(toy(0)));
    EXPECT_EQ(clicks(), 1);
    host().touchUp(centre(toy(0)));
}

// A toy stays where it meets its silhouette, and a child drags slowly, so it meets it at the first
// touch of the two boxes: it must then lie over the silhouette, not stop beside it.
TEST_F(Toys, AToyCarriedSlowlyStopsOverItsSilhouette) {
    // The silhouette is drawn 194 units wide, at scale 0.7 while its toy is held.
    constexpr float kHeldSilhouetteHalf = 194.0f * kHeld / 2.0f;
    for (int k = 0; k < Puzzle::kToyCount; ++k) {
        SCOPED_TRACE(k);
        host().drag(centre(toy(k)), centre(shadow(k)), 80);
        ASSERT_TRUE(matched(k));
        const easel::Vec2 offset = node(toy(k))->getPosition() - node(shadow(k))->getPosition();
        EXPECT_LT(std::abs(offset.x), kHeldSilhouetteHalf);
        EXPECT_LT(std::abs(offset.y), kHeldSilhouetteHalf);
    }
}

// The last two toys matched close together give two checks after all five: the end comes once.
TEST_F(Toys, TheFourthAndFifthMatchesCloseTogetherEndTheGameOnce) {
    for (int k = 0; k < 3; ++k) matchToy(k);
    driver_.advance(1.0 + kSlack);
    EXPECT_FALSE(scene_->hasEnded());
    matchToy(3);
    driver_.advance(0.5);
    matchToy(4);
    driver_.advance(0.5 + kSlack);
    EXPECT_EQ(effects(kAllMatched), 1);
    EXPECT_TRUE(scene_->getCompletionParticles()->isActive());
    scene_->getCompletionParticles()->stop();
    EXPECT_FALSE(scene_->isCallingHome());

    driver_.advance(0.5);
    EXPECT_EQ(effects(kAllMatched), 1);
    EXPECT_FALSE(scene_->getCompletionParticles()->isActive());
    driver_.advance(kToysToHomeCall - 1.0);
    EXPECT_TRUE(scene_->isCallingHome());
    EXPECT_EQ(node("toymatchingBg")->getOpacity(), 0);
    EXPECT_GT(scene_->getHomeButton()->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace puzzle_test
