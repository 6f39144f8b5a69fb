// The first stage: the intro and the rubbish going into the bin.

#include "tests/game/cleaning/CleaningFixture.h"

namespace cleaning_test {
namespace {

// Covers the intro, the dragging of rubbish into the bin and the handover to the first brush. An
// item counts as soon as it is moved onto the bin, and each drop starts its own check one second
// later, which either restarts the wobble or ends the stage. Several tests stop the clock a few
// frames before and after a delay ends, so that a step coming early fails as well as one coming
// late.
constexpr const char* kClick = "sounds/selection.mp3";
constexpr const char* kBin = "sounds/dust-bin-items.mp3";
constexpr const char* kStar = "sounds/star-particles-2.mp3";

using TrashStage = CleaningFixture;

TEST_F(TrashStage, IntroKeepsTheRubbishStillForTwoSecondsThenLetsItBePicked) {
    EXPECT_EQ(effects("sounds/startSP.mp3"), 1);
    // Two frames short of the end of the intro; the four frames advanced later land two frames
    // past it.
    driver_.advance(kIntroSeconds - 2 * kFrame);
    host().tap(centre(trash(0)));
    EXPECT_EQ(effects(kClick), 0);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "RemoveCap");

    driver_.advance(4 * kFrame);
    EXPECT_EQ(effects("sounds/dustbinbtnstart.mp3"), 1);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "itemAni");
    host().touchDown(centre(trash(0)));
    EXPECT_EQ(effects(kClick), 1);
    // Picking an item up stops the wobble and parks the timeline on frame 70, so the animation
    // cannot pull the item away from the finger.
    EXPECT_FALSE(scene_->getDustTimeline()->isPlaying());
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentFrame(), 70);
    EXPECT_TRUE(node("HandPointer")->isVisible());
}

TEST_F(TrashStage, ItemReleasedShortOfTheBinGoesHomeAndItsWobbleResumesOneSecondLater) {
    playIntro();
    const easel::Vec2 home = node(trash(1))->getPosition();
    host().touchDown(centre(trash(1)));
    host().touchMove(easel::Vec2(700.0f, 400.0f));
    EXPECT_TRUE(node(trash(1))->getPosition().equals(easel::Vec2(700.0f, 400.0f)));
    host().touchUp(easel::Vec2(700.0f, 400.0f));

    EXPECT_TRUE(node(trash(1))->getPosition().equals(home));
    EXPECT_FALSE(node("HandPointer")->isVisible());
    // Two frames before the second is up the wobble must not be back yet; four frames later it
    // must.
    driver_.advance(1.0 - 2 * kFrame);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "");
    driver_.advance(4 * kFrame);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "itemAni");

    // An item that went home can be picked up again and still counts.
    dropTrash(1);
    EXPECT_EQ(effects(kBin), 1);
}

TEST_F(TrashStage, ItemCountsTheMomentItMeetsTheBinAndTheReleaseDoesNothingMore) {
    playIntro();
    host().touchDown(centre(trash(2)));
    host().touchMove(centre("cleaningDustBg/dustbin"));

    EXPECT_FALSE(node(trash(2))->isVisible());
    EXPECT_EQ(effects(kBin), 1);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "fallitem2");
    // Where the item stood when it was counted; the finger is still down, and its later moves must
    // not drag the item on.
    const easel::Vec2 dropped = node(trash(2))->getPosition();

    host().touchMove(easel::Vec2(100.0f, 500.0f));
    host().touchUp(easel::Vec2(100.0f, 500.0f));
    EXPECT_TRUE(node(trash(2))->getPosition().equals(dropped));
    EXPECT_EQ(effects(kBin), 1);
    // Gone for good: a tap where it was picks nothing.
    host().tap(dropped);
    // The one click belongs to the first touch, so the tap at the old place picked nothing.
    EXPECT_EQ(effects(kClick), 1);
}

// Counted from the second drop, the third comes at 0.5 s, the star at 1 s, the third drop's check
// at 1.5 s and the removal of the bin at 2 s. A stage started twice would show as a second star.
TEST_F(TrashStage, TwoDropsWithinASecondRunTwoChecksAndTheScrubbingStageStartsOnce) {
    playIntro();
    dropTrash(0);
    // The first drop's check runs alone here and finds rubbish left, so it only brings the wobble
    // back.
    driver_.advance(1.0 + kSlack);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "itemAni");

    dropTrash(1);
    driver_.advance(0.5);
    dropTrash(2);
    // The second item's check sees all three.
    driver_.advance(0.5 + kSlack);
    EXPECT_EQ(effects(kStar), 1);
    // The third item's check finds the set incomplete and only restarts the wobble.
    driver_.advance(0.5);
    EXPECT_EQ(effects(kStar), 1);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "itemAni");
    driver_.advance(0.5);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "RemoveDustBine");
    // Long enough for the first brush, due 3 s after the bin starts to leave, and for any repeated
    // start to show itself.
    driver_.advance(5.0);
    EXPECT_EQ(effects(kStar), 1);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "BrushAni0");
}

TEST_F(TrashStage, TheFirstBrushComesFourSecondsAfterTheCheckWithThePointerOnItsPatch) {
    playIntro();
    for (int i = 0; i < GamePlaySceneCleaning::kTrashCount; ++i) dropTrash(i);
    driver_.advance(kTrashToBrush0 - 3 * kFrame);
    // Taps where the brush will rest, just before it takes touches; the three clicks are those of
    // the three pieces of rubbish.
    host().tap(easel::Vec2(792.05f, 89.49f));
    EXPECT_EQ(effects(kClick), 3);

    driver_.advance(2 * kSlack);
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentAnimationName(), "BrushAni0");
    easel::Node* pointer = node("HandPointer");
    EXPECT_TRUE(pointer->getPosition().equals(easel::Vec2(351.9f, 510.11f)));
    EXPECT_FLOAT_EQ(pointer->getRotation(), -87.55f);

    host().touchDown(centre(brush(0)));
    EXPECT_EQ(effects(kClick), 4);
    // Frame 400 is where the timeline rests while this brush is held, in place of its idle.
    EXPECT_EQ(scene_->getDustTimeline()->getCurrentFrame(), 400);
    EXPECT_TRUE(pointer->isVisible());
}

}  // namespace
}  // namespace cleaning_test
