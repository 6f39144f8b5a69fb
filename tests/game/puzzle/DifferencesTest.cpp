// Puzzles 1 and 2: the difference pictures, five spots each.

#include "engine/particles/ParticleSystem.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

constexpr const char* kFound = "sounds/PuzzleWrongRight/";

class Differences : public PuzzleFixture {
  protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        playOpening();
        playJigsaw();
    }
};

// Both pictures: spots found in any order count up in the order of finding; a found spot answers no
// more; the fifth find fades the picture out and starts the next turn once.
TEST_F(Differences, SpotsFoundInAnyOrderCountUpAndTheFifthMovesOnOnce) {
    struct Case {
        int picture;
        int order[Puzzle::kSpotCount];
        const char* nextCard;
    };
    const Case cases[] = {{0, {3, 0, 4, 1, 2}, "PopUpCome2"}, {1, {4, 2, 1, 0, 3}, "PopUpCome3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        tapCard(c.picture + 1);
        // Taps while the picture fades in find nothing.
        driver_.advance(1.0);
        host().tap(centre(spot(c.picture, 0)));
        EXPECT_EQ(effectsStartingWith(kFound), 0 + 5 * c.picture);
        driver_.advance(kPictureArmSeconds - 1.0 + kSlack);
        driver_.advance(1.0);
        EXPECT_EQ(effects("sounds/differencefindstr.mp3"), c.picture + 1);
        EXPECT_EQ(scene_->getPictureTimeline(c.picture)->getCurrentAnimationName(), "HandPointerAni");

        const int handsUp = effects(kHandsUp);
        for (int n = 0; n < Puzzle::kSpotCount; ++n) {
            const int k = c.order[n];
            EXPECT_FALSE(node(circle(c.picture, k))->isVisible());
            host().tap(centre(spot(c.picture, k)));
            EXPECT_TRUE(node(circle(c.picture, k))->isVisible());
            EXPECT_EQ(lastEffect(), kFound + std::to_string(n) + ".mp3");
            EXPECT_EQ(scene_->getFoundCount(c.picture), n);
            // Tapped again: nothing.
            host().tap(centre(spot(c.picture, k)));
            EXPECT_EQ(effectsStartingWith(kFound), 5 * c.picture + n + 1);
            if (n < Puzzle::kSpotCount - 1) {
                EXPECT_EQ(scene_->getPictureTimeline(c.picture)->getCurrentAnimationName(), "HandPointerAni");
            }
        }
        EXPECT_TRUE(scene_->getCompletionParticles()->isActive());
        EXPECT_EQ(scene_->getPictureTimeline(c.picture)->getCurrentAnimationName(), "");
        driver_.advance(kPictureToNextTurn + kSlack);
        EXPECT_EQ(node(pictureNode(c.picture))->getOpacity(), 0);
        EXPECT_EQ(effects(kHandsUp), handsUp + 1);
        EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), c.nextCard);
        for (int k = 0; k < Puzzle::kSpotCount; ++k) host().tap(centre(spot(c.picture, k)));
        driver_.advance(3.0);
        EXPECT_EQ(effects(kHandsUp), handsUp + 1);
        EXPECT_EQ(effectsStartingWith(kFound), 5 * (c.picture + 1));
    }
}

// A child finds the difference on either picture: a tap on the left one's spot counts as on the right,
// once, with both circles shown.
TEST_F(Differences, ASpotTappedOnTheLeftPictureCountsTheSame) {
    openPicture(0);
    ASSERT_LT(centre(mirroredSpot(0, 2)).x, 480.0f);
    ASSERT_GT(centre(spot(0, 2)).x, 480.0f);
    host().tap(centre(mirroredSpot(0, 2)));
    EXPECT_EQ(scene_->getFoundCount(0), 0);
    EXPECT_EQ(lastEffect(), std::string(kFound) + "0.mp3");
    EXPECT_TRUE(node(circle(0, 2))->isVisible());
    EXPECT_TRUE(node(circle(0, 2) + "/mirror")->isVisible());
    // Found: neither picture's spot answers again.
    host().tap(centre(spot(0, 2)));
    host().tap(centre(mirroredSpot(0, 2)));
    EXPECT_EQ(effectsStartingWith(kFound), 1);
    // The other four on the left finish the picture.
    for (int k : {0, 1, 3, 4}) host().tap(centre(mirroredSpot(0, k)));
    EXPECT_EQ(scene_->getFoundCount(0), Puzzle::kSpotCount - 1);
    driver_.advance(kPictureToNextTurn + kSlack);
    EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), "PopUpCome2");
}

// A quick child finds all five before the hint is due: no hint on a picture that is fading away.
TEST_F(Differences, AllFiveFoundBeforeTheHintLeaveItOff) {
    openPicture(0);
    findAll(0);
    driver_.advance(1.0 + kSlack);
    EXPECT_EQ(effects("sounds/differencefindstr.mp3"), 0);
    EXPECT_FALSE(scene_->getPictureTimeline(0)->isPlaying());
}

}  // namespace
}  // namespace puzzle_test
