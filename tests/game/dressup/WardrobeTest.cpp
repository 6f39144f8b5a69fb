// Choosing a pupil (walks, button rows, the 0.7 s block), categories and pages, and the touch lock around
// a pick, including a photo taken just before a pick.

#include "activities/dressup/DressUpTables.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/dressup/DressUpFixture.h"

namespace dressup_test {
namespace {

using Choosing = DressUpFixture;

TEST_F(Choosing, APupilWalksInItsButtonsComeAndItsDressingCopyShowsWhenTheWalkEnds) {
    // Once the panel is in, another pupil's buttons swap in at once.
    chooseAndWait(0);
    choosePupil(1);
    EXPECT_EQ(scene_->getWalkTimeline(1)->getCurrentAnimationName(), "inComing");
    EXPECT_FALSE(node("handP2")->isVisible());
    for (int c = 0; c < dressup::kCategoryCount; ++c) {
        const easel::Vec2 want = dressup::pupilOf(c) == 1 ? dressup::kRowShown[dressup::kindOf(c)]
                                                          : dressup::kRowAway[dressup::kindOf(c)];
        EXPECT_EQ(node("btn" + std::to_string(c))->getPosition(), want) << c;
    }
    driver_.advance(0.45 - 2 * kFrame);
    EXPECT_FALSE(node("dressChar2")->isVisible());
    driver_.advance(3 * kFrame);
    EXPECT_TRUE(node("dressChar2")->isVisible());
    // The walk ends under the dressing copy, at its scale, and the kid copy fades into it.
    const easel::Node* kid = node("char2");
    EXPECT_EQ(kid->getPosition(), node("dressChar2")->getPosition());
    EXPECT_FLOAT_EQ(kid->getScaleX(), node("dressChar2")->getScaleX());
    EXPECT_EQ(kid->getOpacity(), 0);
}

TEST_F(Choosing, AnotherPupilSwapsPlacesAndNobodyCanBeChosenForSevenTenths) {
    chooseAndWait(0);
    const double tap = driver_.time();
    choosePupil(1);
    EXPECT_EQ(scene_->getWalkTimeline(0)->getCurrentAnimationName(), "outGoing");
    EXPECT_FALSE(node("dressChar1")->isVisible());
    for (int k = 0; k < dressup::kPupilCount; ++k) EXPECT_FALSE(scene_->isPupilSelectable(k)) << k;

    // Pupil 3 tapped inside the 0.7 s does nothing, and the touch falls through.
    driver_.advance(0.3);
    choosePupil(2);
    EXPECT_FALSE(scene_->isPupilChosen(2) &&
                 scene_->getWalkTimeline(2)->getCurrentAnimationName() == "inComing");
    EXPECT_EQ(scene_->getWalkTimeline(2)->getCurrentAnimationName(), "");

    ASSERT_TRUE(driver_.advanceUntil([&] { return scene_->isPupilSelectable(2); }, 1.0));
    EXPECT_NEAR(driver_.time() - tap, 0.7, kSlack);
    EXPECT_TRUE(node("dressChar2")->isVisible());
    EXPECT_FALSE(scene_->isPupilChosen(0));
    EXPECT_FALSE(scene_->isPupilChosen(2));
    EXPECT_TRUE(scene_->isPupilChosen(1));
}

TEST_F(Choosing, TappingTheChosenPupilAgainFallsThroughToTheWardrobe) {
    chooseAndWait(0);
    // Its area is still where it waited; the tap is now just a touch that hits nothing.
    const std::size_t before = driver_.sounds().size();
    choosePupil(0);
    EXPECT_EQ(scene_->getWalkTimeline(0)->getCurrentAnimationName(), "inComing");
    EXPECT_TRUE(scene_->isPupilSelectable(1));
    EXPECT_TRUE(effectsSince(before).empty());
}

using Wardrobe = DressUpFixture;

TEST_F(Wardrobe, PagesWrapBothWaysAndCarryOverToTheNextCategory) {
    struct Move {
        const char* what;
        int category;  // -1: an arrow
        bool up;
        int page;
    };
    const Move moves[] = {
        {"open dress", 0, false, 0}, {"up", -1, true, 1},          {"open bag: page kept", 1, false, 1},
        {"up wraps", -1, true, 0},   {"down wraps", -1, false, 1}, {"down", -1, false, 0},
    };
    chooseAndWait(0);
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        if (move.category >= 0) {
            openCategory(move.category);
        } else if (move.up) {
            pressUp();
        } else {
            pressDown();
        }
        ASSERT_EQ(scene_->getCurrentPage(), move.page);
        const int category = scene_->getCurrentCategory();
        for (int c = 0; c < dressup::kCategoryCount; ++c)
            for (int p = 0; p < dressup::kPageCount; ++p)
                for (int s = 0; s < kSlotCount; ++s)
                    EXPECT_EQ(scene_->getThumbnail(c, p, s)->isVisible(), c == category && p == move.page)
                        << c << " " << p << " " << s;
    }
}

TEST_F(Wardrobe, ThumbnailsOfAHiddenGridAreNeverPickedAndTheGridOpensOnlyByAButton) {
    chooseAndWait(0);
    openCategory(0);
    const easel::Vec2 slot = centre(scene_->getThumbnail(0, 0, 0));
    putOn(0, 0);
    EXPECT_FALSE(node("grid")->isVisible());
    tapAt(slot);  // the grid is closed: nothing flies
    EXPECT_EQ(scene_->getFlyingCopy(), nullptr);
    EXPECT_TRUE(touchesWork());
}

TEST_F(Wardrobe, ACategoryCanBeOpenedBeforeAnyPupilIsChosenWhereTheSceneFilePutsItsButton) {
    // Before a choice every button waits out of view, four to a row; a touch there reaches the first
    // button of the row in test order.
    const easel::Node* button = node("btn6");
    host().tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    driver_.step();
    EXPECT_TRUE(node("grid")->isVisible());
    EXPECT_EQ(scene_->getCurrentCategory(), 2);
}

using Lock = DressUpFixture;

TEST_F(Lock, TouchesAreRefusedDuringTheFlightAndHalfASecondAfterTheLanding) {
    chooseAndWait(0);
    openCategory(0);
    tapThumbnail(0, 0);
    struct Moment {
        const char* when;
        double after;  // seconds after the pick
        bool works;
    };
    const Moment moments[] = {
        {"mid-flight", 0.35, false},
        {"just landed", kFlight + 2 * kFrame, false},
        {"just before the unlock", kFlight + kUnlock - 2 * kFrame, false},
        {"after the unlock", kFlight + kUnlock + kSlack, true},
    };
    const double pick = driver_.time();
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.when);
        driver_.advance(pick + moment.after - driver_.time());
        EXPECT_EQ(touchesWork(), moment.works);
        // A tap on a category button answers only when touches work.
        openCategory(moment.works ? 2 : 1);
        EXPECT_EQ(scene_->getCurrentCategory(), moment.works ? 2 : 0);
    }
}

TEST_F(Lock, APhotoTakenJustBeforeAPickDoesNotUnlockTouchesMidFlight) {
    chooseAndWait(0);
    takePhoto();
    const double shot = driver_.time();
    waitForPhotoShown();
    tapAt(centre("frame/cross"));
    driver_.advance(0.8);
    openCategory(0);
    // Pick so that 3.5 s after the capture falls inside the flight.
    driver_.advance(shot + 3.5 - 0.3 - driver_.time());
    tapThumbnail(0, 0);
    ASSERT_NE(scene_->getFlyingCopy(), nullptr);
    driver_.advance(0.3 + 2 * kFrame);
    EXPECT_FALSE(touchesWork());
    openCategory(3);
    EXPECT_EQ(scene_->getCurrentCategory(), 0);
    driver_.advance(kFlight);
    // The landing dressed pupil 1 from the category that was picked.
    EXPECT_EQ(part(kKid, 0, dressup::kDress), "dressUp/item_0/0/0.png");
    EXPECT_EQ(part(kDressing, 0, dressup::kLeftSleeve), "dressUp/item_0/0/shirt-(1).png");
}

}  // namespace
}  // namespace dressup_test
