// The scrubbing: each brush rubs its own dirt patch away.

#include "tests/game/cleaning/CleaningFixture.h"

namespace cleaning_test {
namespace {

// Rubs the two patches with their brushes and checks opacity, the move counter, the water sound
// and where the brush ends up. A move over a brush's own patch takes 1 from the opacity and adds 1
// to the counter, and each 40th counted move plays the water sound. Lifting keeps both values,
// while finishing a patch resets the counter. The second brush comes only after the first patch is
// done and kBrush0ToBrush1 has passed, so tests of it clean patch 0 first.
constexpr const char* kWater = "sounds/water-clean.mp3";
constexpr const char* kClick = "sounds/selection.mp3";
const easel::Vec2 kBrush0Home(792.05f, 89.49f);
const easel::Vec2 kBrush1Home(801.54f, 61.8f);

class ScrubStage : public CleaningFixture {
  protected:
    void SetUp() override {
        CleaningFixture::SetUp();
        playIntro();
        playTrashStage();
    }
};

TEST_F(ScrubStage, PatchAtFullOpacityReaches20After235MovesAndTheNextMoveFinishesIt) {
    ASSERT_EQ(opacity(patch(0)), 255);
    const int stopsBefore = stopAllCalls();
    // One move short of the end: 255 - 235 leaves 20, and 235 moves hold five full forties.
    rubOwnPatch(0, kMovesToClean - 1);
    EXPECT_EQ(opacity(patch(0)), 20);
    EXPECT_EQ(effects(kWater), 5);  // moves 40, 80, ..., 200
    EXPECT_EQ(scene_->getRubCounter(), 235);

    // Move 236 takes the opacity from 20 straight to 0 instead of 19, clears the counter and sends
    // the brush home under a finger that is still down.
    host().touchMove(centre(patch(0)));
    EXPECT_EQ(opacity(patch(0)), 0);
    EXPECT_EQ(scene_->getRubCounter(), 0);
    EXPECT_EQ(stopAllCalls(), stopsBefore + 1);
    EXPECT_TRUE(node(brush(0))->getPosition().equals(kBrush0Home));

    // The brush is done: neither further moves nor the release do anything.
    host().touchMove(easel::Vec2(300.0f, 300.0f));
    lift();
    EXPECT_TRUE(node(brush(0))->getPosition().equals(kBrush0Home));
    // Passes the half second after which a lifted brush takes up its idle again; a finished brush
    // must not.
    driver_.advance(0.5 + kSlack);
    EXPECT_NE(scene_->getDustTimeline()->getCurrentAnimationName(), "BrushAni0");
}

TEST_F(ScrubStage, WaterSoundCountsMovesFromTheLastFinishedPatch) {
    rubOwnPatch(0, kMovesToClean);
    lift();
    const int splashesOnPatch0 = effects(kWater);
    driver_.advance(kBrush0ToBrush1 + kSlack);

    // 235 moves were spent on the first patch; the second starts counting from 0.
    rubOwnPatch(1, 39);
    EXPECT_EQ(effects(kWater), splashesOnPatch0);
    host().touchMove(centre(patch(1)));
    EXPECT_EQ(effects(kWater), splashesOnPatch0 + 1);
    EXPECT_EQ(opacity(patch(1)), 255 - 40);
}

TEST_F(ScrubStage, LiftingTheBrushKeepsThePatchOpacityAndTheCounter) {
    rubOwnPatch(0, 30);
    lift();
    EXPECT_EQ(opacity(patch(0)), 225);
    EXPECT_EQ(scene_->getRubCounter(), 30);
    EXPECT_TRUE(node(brush(0))->getPosition().equals(kBrush0Home));
    EXPECT_FALSE(node("HandPointer")->isVisible());
    driver_.advance(0.5 + kSlack);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "BrushAni0");

    // 30 moves before the lift and 9 after make 39, still silent; the next is the 40th. The patch
    // then stands at 255 - 40 = 215.
    rubOwnPatch(0, 9);
    EXPECT_EQ(effects(kWater), 0);
    host().touchMove(centre(patch(0)));
    EXPECT_EQ(effects(kWater), 1);
    EXPECT_EQ(opacity(patch(0)), 215);
}

TEST_F(ScrubStage, ABrushChangesNothingButItsPositionAwayFromItsOwnPatch) {
    struct Case {
        const char* where;
        easel::Vec2 point;
    };
    const Case cases[] = {
        {"over the other brush's patch", centre(patch(1))},
        {"over bare floor", easel::Vec2(620.0f, 330.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Fifty moves are enough to cause a splash if they were wrongly counted.
        rub(0, 50, c.point);
        // The brush sits at the rub's last touch, 4 to the left of the point.
        EXPECT_TRUE(node(brush(0))->getPosition().equals(c.point + easel::Vec2(-4.0f, 0.0f)));
        EXPECT_EQ(opacity(patch(0)), 255);
        EXPECT_EQ(opacity(patch(1)), 255);
        EXPECT_EQ(scene_->getRubCounter(), 0);
        EXPECT_EQ(effects(kWater), 0);
        // Puts the brush back home with its idle running, so the next case can pick it up there.
        lift();
        driver_.advance(0.5 + kSlack);
    }
}

TEST_F(ScrubStage, SecondBrushRubsOnlyItsOwnPatch) {
    rubOwnPatch(0, kMovesToClean);
    lift();
    driver_.advance(kBrush0ToBrush1 + kSlack);
    EXPECT_TRUE(node("HandPointer")->getPosition().equals(easel::Vec2(452.35f, 60.41f)));
    EXPECT_EQ(effects("sounds/clean-floorstr.mp3"), 1);

    // The wrong patch comes first, so the 235 checked later can only be 255 less the 20 moves of
    // the second rub.
    rub(1, 20, centre(patch(0)));
    EXPECT_EQ(opacity(patch(1)), 255);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentFrame(), 510);
    lift();
    rub(1, 20, centre(patch(1)));
    EXPECT_EQ(opacity(patch(1)), 235);
    lift();
    EXPECT_TRUE(node(brush(1))->getPosition().equals(kBrush1Home));
}

// The brush's idle animation moves the brush; resuming it under a held brush would pin the brush to
// its home while the child rubs elsewhere.
TEST_F(ScrubStage, BrushPickedAgainBeforeItsIdleResumesStillFollowsTheFinger) {
    rubOwnPatch(0, 10);
    lift();
    // Picks the brush up 0.2 s after the lift, while the resume due at 0.5 s is still pending; the
    // wait after the touch then runs past that moment.
    driver_.advance(0.2);
    host().touchDown(centre(brush(0)));
    driver_.advance(0.5 + kSlack);
    const easel::Vec2 finger(400.0f, 300.0f);
    host().touchMove(finger);
    driver_.step();
    EXPECT_TRUE(node(brush(0))->getPosition().equals(finger));
    // The timeline still rests on the held brush's frame; a resumed idle would have played on from
    // it.
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentFrame(), 400);
    lift();
    driver_.advance(0.5 + kSlack);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "BrushAni0");
}

TEST_F(ScrubStage, TheSecondCleanPatchOpensTheTidyUpStage) {
    rubOwnPatch(0, kMovesToClean);
    lift();
    driver_.advance(kBrush0ToBrush1 + kSlack);
    rubOwnPatch(1, kMovesToClean);
    lift();
    EXPECT_EQ(opacity(patch(1)), 0);
    const int clicks = effects(kClick);

    // Stops three frames before the stage opens, where a tap on an item must still be refused; the
    // short advance after it crosses the limit.
    driver_.advance(kBrush1ToTidy - 3 * kFrame);
    host().tap(centre(item(0)));
    EXPECT_EQ(effects(kClick), clicks);

    driver_.advance(2 * kSlack);
    EXPECT_EQ(effects("sounds/star-particles-2.mp3"), 2);
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "itemAni");
    host().touchDown(centre(item(0)));
    EXPECT_EQ(effects(kClick), clicks + 1);
    EXPECT_TRUE(node(outline(0))->isVisible());
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentFrame(), 30);
}

}  // namespace
}  // namespace cleaning_test
