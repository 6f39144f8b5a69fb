// The main menu on the real assets: the title's intro and its 1 s guard, more games, play, and the
// promotion overlay blocking the menu while it reports itself open.

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/menu/MenuTestSupport.h"

namespace {

using game_test::GameDriver;
using namespace menu_test;

constexpr const char* kTitleVoice = "welcome.mp3";

// Each test gets its own driver and a menu that has only just entered, so the intro is still
// running when a test body begins.
class MainMenuTest : public ::testing::Test {
  protected:
    GameDriver driver{menuOptions()};
    MainMenu* menu = nullptr;

    void SetUp() override {
        menu = startMenu(driver);
        ASSERT_NE(menu, nullptr);
    }

    // The two extra frames put the clock clearly past the end of the intro instead of right on its
    // edge.
    void waitForIntro() { driver.advance(MainMenu::kIntroSeconds + 2 * kFrame); }
};

TEST_F(MainMenuTest, SetUpAndEnterWriteTheMenuKeysAndStartTheMusic) {
    // The fallback of -1 differs from the expected 0, so a key that was never written fails the
    // check.
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), 0);
    EXPECT_TRUE(flag(keys::bannerAllowed));
    EXPECT_TRUE(flag(keys::isOnMain));
    // The fallback is true here for the same reason: only a stored false can pass.
    EXPECT_FALSE(flag(keys::isAdShowing, true));
    EXPECT_EQ(driver.messagesNamed("hideAd").size(), 1u);
    ASSERT_NE(menu->getPromotionPanel(), nullptr);
    EXPECT_EQ(menu->getPromotionPanel()->getLocalZOrder(), 30);
    ASSERT_NE(menu->getSoundButton(), nullptr);
    EXPECT_EQ(menu->getSoundButton()->getPosition(), easel::Vec2(60.0f, 580.0f));
    ASSERT_NE(menu->getTopBand(), nullptr);
    EXPECT_EQ(menu->getTopBand()->getPosition(), easel::Vec2(0.0f, 640.0f));
}

// The accepted tap starts the one-second guard. The tap 0.5 s later is refused, and the last one
// comes a second and two frames after the accepted tap but only about half a second after the
// refused one, so it also shows that a refused tap does not start the second again.
TEST_F(MainMenuTest, TitleTapsCountOnlyAfterTheIntroAndAtMostOncePerSecond) {
    // Late in the intro the title has popped in (its box is under the finger) but is not ready yet.
    driver.advance(2.9);
    const easel::Node* title = driver.findNode("title");
    ASSERT_NE(title, nullptr);
    // Proves that a tap at the title's centre can hit it; without this, silence after the tap
    // could just mean that it missed.
    ASSERT_TRUE(title->getWorldBoundingBox().containsPoint(easel::HeadlessHost::worldCentre(title)));
    ASSERT_TRUE(driver.tapNode("title"));
    EXPECT_EQ(effectsPlayed(driver, kTitleVoice), 0) << "a title tap during the intro was accepted";

    // 2.9 s of the intro are already spent, so this advances by the remainder and two frames more.
    driver.advance(MainMenu::kIntroSeconds - 2.9 + 2 * kFrame);
    ASSERT_TRUE(driver.tapNode("title"));
    EXPECT_EQ(effectsPlayed(driver, kTitleVoice), 1);
    driver.advance(0.5);
    ASSERT_TRUE(driver.tapNode("title"));
    EXPECT_EQ(effectsPlayed(driver, kTitleVoice), 1) << "two taps within 1 s played the voice twice";

    driver.advance(0.5 + 2 * kFrame);
    ASSERT_TRUE(driver.tapNode("title"));
    EXPECT_EQ(effectsPlayed(driver, kTitleVoice), 2);
}

// Opening the store must leave no scene change behind, and the play button must still work a
// second later.
TEST_F(MainMenuTest, MoreGamesOpensTheStoreSearchAndTheMenuStaysPlayable) {
    waitForIntro();
    ASSERT_TRUE(driver.tapNode("Dummy"));
    EXPECT_TRUE(urlOpened(MainMenu::kStoreSearch));
    driver.advance(1.0);
    EXPECT_EQ(driver.sceneClass(), "MainMenu");
    EXPECT_FALSE(easel::Director::instance().isSceneChangePending());

    ASSERT_TRUE(driver.tapNode("playBtn"));
    EXPECT_TRUE(driver.host().advanceUntilScene(GamePlaySceneSelection::kClassName, 1.0));
}

TEST_F(MainMenuTest, PlayAsksForTheAdsAndFadesToTheHubWithNothingReactingMeanwhile) {
    waitForIntro();
    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("playBtn"));

    std::vector<std::string> names;
    for (const auto& message : driver.messages()) names.push_back(message.name);
    const auto showAd = std::find(names.begin(), names.end(), "showAd");
    ASSERT_NE(showAd, names.end());
    // The search starts at showAd, not at the beginning, so the interstitial request has to come
    // after it; other messages may stand between them.
    EXPECT_NE(std::find(showAd, names.end(), "requestAdMobInterstitial"), names.end());
    EXPECT_FALSE(flag(keys::firstLoad, true));
    EXPECT_FALSE(flag(keys::isOnMain, true));
    EXPECT_TRUE(easel::Director::instance().isSceneChangePending());

    // During the fade a second tap and the back key change nothing.
    driver.step();
    // Clears the messages sent by the play button, so a hideAd found below could only come from
    // the back key, which sends one when it opens the exit panel.
    driver.clearMessages();
    // tapNode returns true even when the control ignores the tap, so whether it reacted is judged
    // by its effects below.
    ASSERT_TRUE(driver.tapNode("Dummy"));
    driver.host().back();
    EXPECT_FALSE(urlOpened(MainMenu::kStoreSearch));
    EXPECT_TRUE(driver.messagesNamed("hideAd").empty());
    EXPECT_TRUE(driver.host().advanceUntilScene(GamePlaySceneSelection::kClassName, 1.0));
}

// With the privacy dialog open ("isAdShowing" true) none of the menu's own controls react.
class PromotionOpenBlocks : public MainMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PromotionOpenBlocks, TheMenusControl) {
    waitForIntro();
    ASSERT_TRUE(driver.tapNode("privacyBtn"));
    ASSERT_TRUE(flag(keys::isAdShowing));
    // Once touchState is true again, the touch lock can no longer explain a refused tap, which
    // leaves isAdShowing as the thing that blocks the controls.
    driver.advance(mainAd::kCloseSeconds + 2 * kFrame);  // the dialog's own touch lock is over
    ASSERT_TRUE(flag(keys::touchState));
    driver.clearMessages();
    // The count before the tap is the baseline, so the check does not depend on what was played
    // earlier.
    const int voices = effectsPlayed(driver, kTitleVoice);

    ASSERT_TRUE(driver.tapNode(GetParam()));
    ASSERT_TRUE(menu->getPromotionPanel()->isPrivacyOpen()) << "the tap closed the dialog instead";
    // Gives a delayed reaction a few frames to show before the checks.
    driver.advance(0.2);
    EXPECT_EQ(effectsPlayed(driver, kTitleVoice), voices);
    EXPECT_FALSE(urlOpened(MainMenu::kStoreSearch));
    EXPECT_TRUE(driver.messagesNamed("showAd").empty());
    EXPECT_FALSE(easel::Director::instance().isSceneChangePending());
    EXPECT_EQ(driver.sceneClass(), "MainMenu");
}

// Each control runs the whole body, so a tap on any of them must cause neither the title's voice,
// the store page nor a scene change.
INSTANTIATE_TEST_SUITE_P(MainMenu, PromotionOpenBlocks, ::testing::Values("playBtn", "Dummy", "title"));

}  // namespace
