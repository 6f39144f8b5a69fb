// Into the dress-up scene from the hub once it is unlocked, what entering builds, and out again by home.

#include <array>
#include <vector>

#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/timeline/Timeline.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/dressup/DressUpFixture.h"

namespace dressup_test {
namespace {

// The flag is set before the hub scene is created, so the hub is built with the activity already
// unlocked. The two empty message lists then show that the tap asked for neither the reward video
// nor an interstitial.
TEST(DressUpFromTheHub, TheUnlockedDressUpButtonStartsItWithoutAnInterstitial) {
    game_test::GameDriver driver(dressUpOptions());
    easel::Settings::instance().setBoolForKey(keys::video10Viewed, true);
    driver.runScene(GamePlaySceneSelection::createScene());
    driver.step();
    // Drops what the hub sent while entering, so the checks below see only what the tap causes.
    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("selection/btn6"));
    EXPECT_TRUE(driver.messagesNamed("callUnityAd10").empty());
    EXPECT_TRUE(driver.messagesNamed("loadAdMobInterstitial").empty());
    EXPECT_TRUE(driver.host().advanceUntilScene(GamePlaySceneDressUp::kClassName, 1.0));
}

using Entering = DressUpFixture;

TEST_F(Entering, BuildsTheRoomTheEffectsAndTheControls) {
    EXPECT_EQ(scene_->getCameraButton()->getPosition(), easel::Vec2(180.0f, 40.0f));
    EXPECT_EQ(scene_->getHomeButton()->getPosition(), easel::Vec2(40.0f, 40.0f));
    EXPECT_EQ(scene_->getStandInCount(), 0) << "every node the game looks up is in the scene files";
    EXPECT_FLOAT_EQ(scene_->getExitHelper()->getGlobalZOrder(), 10.0f);
    // Node names count pupils from 1 while the scene's timelines count from 0, hence k - 1.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_FALSE(node("dressChar" + n)->isVisible()) << k;
        EXPECT_EQ(scene_->getDressingTimeline(k - 1)->getCurrentAnimationName(), "Breathing");
    }
    EXPECT_FALSE(node("grid")->isVisible());
    for (int c = 0; c < dressup::kCategoryCount; ++c)
        for (int p = 0; p < dressup::kPageCount; ++p)
            for (int s = 0; s < kSlotCount; ++s) {
                const easel::Sprite* thumbnail = scene_->getThumbnail(c, p, s);
                EXPECT_EQ(thumbnail->imageName(), "dressUp/item_" + std::to_string(c) + "/small/" +
                                                      std::to_string(kSlotCount * p + s) + ".png");
                // The tag carries the item number, page by page: slot 0 of page 1 is item
                // kSlotCount. The fixture's tapThumbnail undoes this with a division and a
                // remainder.
                EXPECT_EQ(thumbnail->getTag(), kSlotCount * p + s);
                EXPECT_EQ(thumbnail->getPosition(), dressup::kSlots[s]);
            }
}

// The wardrobe panel never arrives empty: it waits out of view until a pupil is chosen, then comes in
// carrying that pupil's four buttons, each keeping its place on the panel all the way in.
TEST_F(Entering, ThePanelComesInWithTheFirstChosenPupilsButtons) {
    const easel::Node* panel = node("buttonGrid");
    const float away = panel->getPositionX();
    driver_.advance(2.0);
    EXPECT_EQ(panel->getPositionX(), away) << "the panel came in empty";
    // The panel's right edge lies left of the screen's left edge, so no part of it shows.
    EXPECT_LT(panel->getBoundingBox().maxX(), 0.0f);

    // Only one step passes here, unlike chooseAndWait, so the sampling below catches the panel on
    // its way.
    choosePupil(2);
    struct Frame {
        easel::Vec2 panel;
        std::array<easel::Vec2, dressup::kCategoryCount> buttons;
    };
    std::vector<Frame> frames;
    for (int frame = 0; frame < 30; ++frame) {
        Frame seen{panel->getPosition(), {}};
        for (int c = 0; c < dressup::kCategoryCount; ++c)
            seen.buttons[c] = node("btn" + std::to_string(c))->getPosition();
        frames.push_back(seen);
        driver_.step();
    }
    // Where the scene file's animation leaves the panel.
    const easel::Vec2 resting = panel->getPosition();
    // The resting place is read after the 30 sampled frames, so the slide must be over by then;
    // every lag below is measured from it.
    ASSERT_GT(resting.x, away);
    int moving = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const easel::Vec2 lag = frames[f].panel - resting;
        // Counts frames strictly between start and rest; a panel that jumped into place would give
        // 0.
        if (frames[f].panel.x != away && lag.x != 0.0f) ++moving;
        for (int c = 0; c < dressup::kCategoryCount; ++c) {
            // The chosen pupil's buttons share the panel's lag: with the panel 50 units left of
            // rest, each is expected 50 left of its shown place. Other pupils' buttons must stay
            // at their away places throughout.
            const easel::Vec2 want = dressup::pupilOf(c) == 2 ? dressup::kRowShown[dressup::kindOf(c)] + lag
                                                              : dressup::kRowAway[dressup::kindOf(c)];
            EXPECT_NEAR(frames[f].buttons[c].x, want.x, 0.01f) << c << " at frame " << f;
            EXPECT_NEAR(frames[f].buttons[c].y, want.y, 0.01f) << c << " at frame " << f;
        }
    }
    EXPECT_GT(moving, 5) << "the panel slides in";
    // Pupil 2's buttons start at btn8, so kind 1 is btn9.
    for (int kind = 0; kind < dressup::kKindCount; ++kind)
        EXPECT_EQ(node("btn" + std::to_string(8 + kind))->getPosition(), dressup::kRowShown[kind]);
}

using Leaving = DressUpFixture;

TEST_F(Leaving, HomeStoresZeroStopsTheEffectsAndFadesToTheHubEvenWithTheControlsHidden) {
    chooseAndWait(0);
    takePhoto();
    waitForPhotoShown();
    // The photo frame has hidden the controls; without this the tap would not prove that a hidden
    // home button answers.
    ASSERT_FALSE(scene_->getHomeButton()->isVisible());
    // A value other than 0 goes in first, so the 0 read back must come from leaving; the default
    // of -1 would expose a missing key.
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 3);
    tapAt(centre(scene_->getHomeButton()));
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), 0);
    const auto& calls = driver_.sounds();
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [](const auto& call) { return call.call == "stop-all"; }));
    EXPECT_EQ(effects("sounds/selection.mp3"), 1);
    // The fixture's pointer is dropped before the hub replaces the scene it points to.
    scene_ = nullptr;
    EXPECT_TRUE(driver_.host().advanceUntilScene(GamePlaySceneSelection::kClassName, 1.0));
}

}  // namespace
}  // namespace dressup_test
