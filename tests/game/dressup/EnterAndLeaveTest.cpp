// Into the dress-up scene from the hub once it is unlocked, what entering builds, and out again by home.

#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/timeline/Timeline.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/dressup/DressUpFixture.h"

namespace dressup_test {
namespace {

TEST(DressUpFromTheHub, TheUnlockedDressUpButtonStartsItWithoutAnInterstitial) {
    game_test::GameDriver driver(dressUpOptions());
    easel::Settings::instance().setBoolForKey(keys::video10Viewed, true);
    driver.runScene(GamePlaySceneSelection::createScene());
    driver.step();
    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("selection/btn6"));
    EXPECT_TRUE(driver.messagesNamed("callUnityAd10").empty());
    EXPECT_TRUE(driver.messagesNamed("loadAdMobInterstitial").empty());
    EXPECT_TRUE(driver.host().advanceUntilScene(GamePlaySceneDressUp::kClassName, 1.0));
}

using Entering = DressUpFixture;

TEST_F(Entering, BuildsTheRoomTheEffectsAndTheControlsAndThePanelArrives) {
    EXPECT_EQ(scene_->getCameraButton()->getPosition(), easel::Vec2(180.0f, 40.0f));
    EXPECT_EQ(scene_->getHomeButton()->getPosition(), easel::Vec2(40.0f, 40.0f));
    EXPECT_EQ(scene_->getStandInCount(), 0) << "every node the game looks up is in the scene files";
    EXPECT_FLOAT_EQ(scene_->getExitHelper()->getGlobalZOrder(), 10.0f);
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
                EXPECT_EQ(thumbnail->getTag(), kSlotCount * p + s);
                EXPECT_EQ(thumbnail->getPosition(), dressup::kSlots[s]);
            }
    const float away = node("buttonGrid")->getPositionX();
    driver_.advance(1.0);
    EXPECT_GT(node("buttonGrid")->getPositionX(), away);
    EXPECT_EQ(node("buttonGrid")->getPositionX(), 52.0f);
}

using Leaving = DressUpFixture;

TEST_F(Leaving, HomeStoresZeroStopsTheEffectsAndFadesToTheHubEvenWithTheControlsHidden) {
    chooseAndWait(0);
    takePhoto();
    waitForPhotoShown();
    ASSERT_FALSE(scene_->getHomeButton()->isVisible());
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 3);
    tapAt(centre(scene_->getHomeButton()));
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), 0);
    const auto& calls = driver_.sounds();
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [](const auto& call) { return call.call == "stop-all"; }));
    EXPECT_EQ(effects("sounds/selection.mp3"), 1);
    scene_ = nullptr;
    EXPECT_TRUE(driver_.host().advanceUntilScene(GamePlaySceneSelection::kClassName, 1.0));
}

}  // namespace
}  // namespace dressup_test
