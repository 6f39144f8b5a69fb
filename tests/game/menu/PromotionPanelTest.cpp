// The promotion overlay on the main menu with the shipped assets: the back key and the exit panel,
// "yes" ending the game, and the privacy dialog.

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/game/menu/MenuTestSupport.h"

namespace {

using game_test::GameDriver;
using namespace menu_test;

constexpr double kPanelSeconds = 0.6;  // exitIn and policyInComing take 0.5 s

class PromotionPanel : public ::testing::Test {
  protected:
    GameDriver driver{menuOptions()};
    MainMenu* menu = nullptr;
    mainAd* panel = nullptr;

    void SetUp() override {
        menu = startMenu(driver);
        ASSERT_NE(menu, nullptr);
        panel = menu->getPromotionPanel();
        ASSERT_NE(panel, nullptr);
        driver.advance(MainMenu::kIntroSeconds);
    }

    // Any part of the privacy dialog on screen.
    bool dialogOnScreen() {
        const easel::Node* modal = driver.findNode("mainAd/modal");
        return modal != nullptr &&
               modal->getWorldBoundingBox().intersectsRect(easel::Rect(0.0f, 0.0f, 960.0f, 640.0f));
    }

    float exitPanelY() {
        const easel::Node* text = driver.findNode("exitMenu/text");
        return text != nullptr ? easel::HeadlessHost::worldCentre(text).y : -1.0f;
    }
};

TEST_F(PromotionPanel, WithNoImagesTheSlotsAreHiddenAndTheDefaultExitPanelIsReady) {
    EXPECT_FALSE(driver.findNode("mainAd/ad")->isVisible());
    EXPECT_FALSE(driver.findNode("mainAd/newImg")->isVisible());
    ASSERT_NE(panel->getExitPanel(), nullptr);
    EXPECT_FALSE(panel->isPromotionForm());
    EXPECT_FALSE(panel->isTouchBlocked());
    EXPECT_TRUE(flag(keys::touchState));
}

TEST_F(PromotionPanel, BackOpensTheExitPanelWithHideAdAndBackAgainClosesIt) {
    driver.clearMessages();
    driver.host().back();
    EXPECT_TRUE(panel->isExitOpen());
    EXPECT_EQ(driver.messagesNamed("hideAd").size(), 1u);
    EXPECT_FALSE(flag(keys::touchState, true)) << "the menu must not react under the exit panel";
    driver.advance(kPanelSeconds);
    EXPECT_NEAR(exitPanelY(), 320.0f, 1.0f);

    // The menu below ignores its buttons while the panel is up.
    ASSERT_TRUE(driver.tapNode("Dummy"));
    EXPECT_FALSE(urlOpened(MainMenu::kStoreSearch));

    driver.host().back();
    EXPECT_FALSE(panel->isExitOpen());
    driver.advance(kPanelSeconds);
    EXPECT_LT(exitPanelY(), 0.0f);
    EXPECT_TRUE(flag(keys::touchState));
    EXPECT_EQ(driver.sceneClass(), "MainMenu");
}

TEST_F(PromotionPanel, NoClosesTheExitPanelAndTheMenuWorksAgain) {
    driver.host().back();
    driver.advance(kPanelSeconds);
    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("exitMenu/text/no"));
    EXPECT_FALSE(panel->isExitOpen());
    EXPECT_EQ(driver.messagesNamed("hideAd").size(), 1u);
    driver.advance(kPanelSeconds);
    ASSERT_TRUE(driver.tapNode("Dummy"));
    EXPECT_TRUE(urlOpened(MainMenu::kStoreSearch));
}

TEST_F(PromotionPanel, YesEndsTheGame) {
    driver.host().back();
    driver.advance(kPanelSeconds);
    EXPECT_FALSE(easel::Director::instance().isEndRequested());
    ASSERT_TRUE(driver.tapNode("exitMenu/text/yes"));
    EXPECT_TRUE(easel::Director::instance().isEndRequested());
}

TEST_F(PromotionPanel, ThePrivacyButtonStaysHiddenAfterTheDialogCloses) {
    ASSERT_TRUE(driver.tapNode("mainAd/privacyBtn"));
    EXPECT_TRUE(panel->isPrivacyOpen());
    EXPECT_TRUE(flag(keys::isAdShowing));
    driver.advance(kPanelSeconds);
    EXPECT_TRUE(driver.findNode("modal/link")->isVisible());

    ASSERT_TRUE(driver.tapNode("modal/btnOk"));
    driver.advance(kPanelSeconds);
    EXPECT_FALSE(panel->isPrivacyOpen());
    EXPECT_FALSE(flag(keys::isAdShowing, true));
    EXPECT_FALSE(driver.findNode("mainAd/privacyBtn")->isVisible());
    EXPECT_FALSE(driver.findNode("modal/link")->isVisible());
    EXPECT_TRUE(flag(keys::touchState));

    // Tapping where the button was opens nothing; the back key now goes to the exit panel.
    ASSERT_TRUE(driver.tapNode("mainAd/privacyBtn"));
    EXPECT_FALSE(panel->isPrivacyOpen());
    driver.host().back();
    EXPECT_TRUE(panel->isExitOpen());
}

TEST_F(PromotionPanel, TheBackKeyClosesAnOpenPrivacyDialogFirst) {
    ASSERT_TRUE(driver.tapNode("mainAd/privacyBtn"));
    driver.advance(kPanelSeconds);
    driver.host().back();
    EXPECT_FALSE(panel->isPrivacyOpen());
    EXPECT_FALSE(panel->isExitOpen());
    driver.advance(kPanelSeconds);
    EXPECT_FALSE(flag(keys::isAdShowing, true));
    driver.host().back();
    EXPECT_TRUE(panel->isExitOpen());
}

// The back key plays the dialog's exit whether or not it is open; on a closed dialog that must show
// nothing, frame by frame, while the exit panel comes in.
TEST_F(PromotionPanel, TheBackKeyOnAClosedPrivacyDialogShowsNoneOfIt) {
    ASSERT_FALSE(dialogOnScreen());
    driver.host().back();
    ASSERT_TRUE(panel->isExitOpen());
    for (int frame = 0; frame < 30; ++frame) {
        driver.step();
        ASSERT_FALSE(dialogOnScreen()) << "frame " << frame;
    }
}

TEST_F(PromotionPanel, AnOpenPrivacyDialogSlidesAwayAndItsButtonsLeaveTheScreen) {
    ASSERT_TRUE(driver.tapNode("mainAd/privacyBtn"));
    driver.advance(kPanelSeconds);
    ASSERT_TRUE(dialogOnScreen());
    driver.host().back();
    driver.step();
    EXPECT_TRUE(dialogOnScreen());  // it slides, it does not vanish
    driver.advance(kPanelSeconds);
    EXPECT_FALSE(dialogOnScreen());
    for (const char* button : {"modal/cross", "modal/btnOk"}) {
        const easel::Node* node = driver.findNode(button);
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->getWorldBoundingBox().intersectsRect(easel::Rect(0.0f, 0.0f, 960.0f, 640.0f)))
            << button;
    }
}

TEST_F(PromotionPanel, TheBackKeyListenerGoesWithTheMenu) {
    // Replaced without the play button's removal of every listener: the overlay's own clean-up must
    // take its fixed-priority back key with it (AddressSanitizer shows a call into the freed overlay).
    driver.runScene(easel::Scene::create());
    driver.advance(0.2);
    driver.clearMessages();
    driver.host().back();
    driver.step();
    EXPECT_TRUE(driver.messagesNamed("hideAd").empty());
}

}  // namespace
