// The activity hub on the real assets: the marker ring, the dress-up lock and its poll, the order of
// the hit tests, and the buttons of activities that are not built yet.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/GamePlaySceneSelection.h"
#include "shell/MainMenu.h"
#include "shell/SettingsKeys.h"
#include "tests/game/support/GameDriver.h"

namespace {

using game_test::GameDriver;

constexpr double kFrame = 1.0 / 30.0;

game_test::DriverOptions hubOptions() {
    game_test::DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

class Hub : public ::testing::Test {
  protected:
    GameDriver driver{hubOptions()};
    GamePlaySceneSelection* hub = nullptr;

    void start() {
        driver.runScene(GamePlaySceneSelection::createScene());
        driver.step();
        hub = dynamic_cast<GamePlaySceneSelection*>(driver.runningLayer());
        ASSERT_NE(hub, nullptr);
    }

    easel::Vec2 ringPosition() const { return hub->getMarkerRing()->getPosition(); }
};

struct RingCase {
    const char* name;
    int stored;          // -1000: never written
    const char* button;  // the button of selection.json the ring stands on
    bool logsRange;
};

void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

class MarkerRing : public Hub, public ::testing::WithParamInterface<RingCase> {};

TEST_P(MarkerRing, StandsOnTheButtonOfTheStoredIndex) {
    const RingCase& c = GetParam();
    if (c.stored != -1000) easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, c.stored);
    start();
    const easel::Node* button = driver.findNode(std::string("selection/") + c.button);
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_EQ(ringPosition(), button->getPosition());
    EXPECT_EQ(driver.logged("outside 0-5"), c.logsRange);
}

// The ring's place in selection.json is on "btn6", so a bad index leaves it there.
INSTANTIATE_TEST_SUITE_P(
    Hub, MarkerRing,
    ::testing::Values(RingCase{"NeverWritten", -1000, "btn6", false}, RingCase{"DressUp0", 0, "btn6", false},
                      RingCase{"Cleaning1", 1, "btn1", false}, RingCase{"Drawing2", 2, "btn2", false},
                      RingCase{"Instruments3", 3, "btn3", false}, RingCase{"Puzzle4", 4, "btn4", false},
                      RingCase{"Eating5", 5, "btn5", false}, RingCase{"Six", 6, "btn6", true},
                      RingCase{"Negative", -1, "btn6", true}, RingCase{"Huge", 2147483647, "btn6", true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Hub, TheRingStandsOnBtn6AfterTheMainMenuAndOnEachButtonItNames) {
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 3);
    driver.runScene(MainMenu::createScene());
    start();
    const easel::Node* btn6 = driver.findNode("selection/btn6");
    ASSERT_NE(btn6, nullptr);
    EXPECT_EQ(ringPosition(), btn6->getPosition());

    // Every table entry is the centre of its button in the shipped file.
    for (std::size_t i = 0; i < GamePlaySceneSelection::kMarkerPositions.size(); ++i) {
        const char* button = i == 0 ? "btn6" : GamePlaySceneSelection::activities()[i - 1].button;
        EXPECT_EQ(driver.findNode(std::string("selection/") + button)->getPosition(),
                  GamePlaySceneSelection::kMarkerPositions[i])
            << button;
    }
}

TEST_F(Hub, PlacesItsButtonsTheLockAndTheExitHelper) {
    start();
    EXPECT_EQ(hub->getHomeButton()->getPosition(), easel::Vec2(710.0f, 45.0f));
    EXPECT_EQ(hub->getHomeButton()->getLocalZOrder(), 5);
    ASSERT_NE(hub->getSoundButton(), nullptr);
    EXPECT_EQ(hub->getSoundButton()->getPosition(), easel::Vec2(790.0f, 45.0f));
    EXPECT_TRUE(hub->getSoundMenu()->isVisible());
    EXPECT_EQ(hub->getLock()->getPosition(), driver.findNode("selection/btn6")->getPosition());
    EXPECT_EQ(hub->getLock()->getLocalZOrder(), 7);
    EXPECT_FALSE(hub->getMarkerRing()->isVisible());
    driver.advance(2.0);  // 0.8 s, "zoomIn", 1.0 s: then the ring shows
    EXPECT_TRUE(hub->getMarkerRing()->isVisible());
}

// The lock sits on the dress-up button: it is not seen floating on the room before the buttons zoom
// in, and it grows with them, frame by frame.
TEST_F(Hub, TheLockComesInWithTheButtons) {
    start();
    const easel::Node* buttons = driver.findNode("selection/bg/btns");
    ASSERT_NE(buttons, nullptr);
    ASSERT_FLOAT_EQ(buttons->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(hub->getLock()->getScaleX(), 0.0f);
    bool zooming = false;
    for (int frame = 0; frame < 60; ++frame) {
        driver.step();
        zooming = zooming || (buttons->getScaleX() > 0.0f && buttons->getScaleX() < 1.0f);
        EXPECT_FLOAT_EQ(hub->getLock()->getScaleX(), buttons->getScaleX()) << "frame " << frame;
        EXPECT_FLOAT_EQ(hub->getLock()->getScaleY(), buttons->getScaleY()) << "frame " << frame;
    }
    EXPECT_TRUE(zooming);
    EXPECT_FLOAT_EQ(hub->getLock()->getScaleX(), 1.0f);
}

TEST_F(Hub, TheLockedDressUpButtonAsksForTheVideoOnEveryTapAndUnlocksWithin0_2s) {
    start();
    ASSERT_TRUE(hub->getLock()->isVisible());
    driver.advance(3.0);  // after the intro animations
    driver.clearMessages();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver.tapNode("selection/btn6"));
        driver.step();
    }
    EXPECT_EQ(driver.messagesNamed("callUnityAd10").size(), 3u);
    EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
    EXPECT_FALSE(easel::Director::instance().isSceneChangePending());

    // The simulated phone plays the video and reports it; the poll must see it within 0.2 s.
    const std::optional<double> reported = driver.advanceUntil(
        [] { return easel::Settings::instance().getBoolForKey(keys::video10Viewed); }, 5.0);
    ASSERT_TRUE(reported.has_value());
    const std::optional<double> unlocked =
        driver.advanceUntil([this] { return !hub->getLock()->isVisible(); }, 1.0);
    ASSERT_TRUE(unlocked.has_value());
    EXPECT_LE(*unlocked - *reported, GamePlaySceneSelection::kPollSeconds + kFrame);
    EXPECT_TRUE(hub->isDressUpUnlocked());

    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("selection/btn6"));
    EXPECT_TRUE(driver.messagesNamed("callUnityAd10").empty());
}

TEST_F(Hub, AnUnlockedDressUpShowsNoLockFromTheStart) {
    easel::Settings::instance().setBoolForKey(keys::video10Viewed, true);
    start();
    EXPECT_FALSE(hub->getLock()->isVisible());
    EXPECT_FALSE(hub->isScheduled(GamePlaySceneSelection::kPollKey));
}

TEST_F(Hub, HomeIsTestedBeforeAnOverlappingActivityButton) {
    start();
    easel::Node* btn1 = driver.findNode("selection/btn1");
    btn1->setPosition(hub->getHomeButton()->getPosition());
    driver.clearMessages();
    driver.tap(hub->getHomeButton()->getPosition());
    EXPECT_TRUE(driver.messagesNamed("loadAdMobInterstitial").empty());
    EXPECT_FALSE(driver.logged("not built yet"));
    EXPECT_TRUE(driver.host().advanceUntilScene("MainMenu", 1.0));
}

TEST_F(Hub, ButtonsOfActivitiesNotBuiltLogAndTheHubStays) {
    start();
    driver.clearMessages();
    for (const HubActivity& activity : GamePlaySceneSelection::activities()) {
        if (activity.createScene != nullptr || std::string(activity.button) == "btn6") continue;
        ASSERT_TRUE(driver.tapNode(std::string("selection/") + activity.button));
        EXPECT_TRUE(
            driver.logged(std::string(activity.className) + " (" + activity.button + ") is not built yet"));
        driver.step();
        EXPECT_FALSE(easel::Director::instance().isSceneChangePending()) << activity.button;
    }
    EXPECT_TRUE(driver.messagesNamed("loadAdMobInterstitial").empty());
    // The hub still works: home leads to the menu.
    driver.tap(hub->getHomeButton()->getPosition());
    EXPECT_TRUE(driver.host().advanceUntilScene("MainMenu", 1.0));
}

TEST_F(Hub, ATapRightAfterTheFadeIsAlreadyHandled) {
    driver.runScene(MainMenu::createScene());
    driver.advance(MainMenu::kIntroSeconds + 2 * kFrame);
    ASSERT_TRUE(driver.tapNode("playBtn"));
    ASSERT_TRUE(driver.advanceUntil([] { return !easel::Director::instance().isSceneChangePending(); }, 2.0));
    ASSERT_EQ(driver.sceneClass(), "GamePlaySceneSelection");

    // Before "zoomIn" (0.8 s) and "btnAni" have started.
    ASSERT_TRUE(driver.tapNode("selection/btn4"));
    const HubActivity* puzzle = GamePlaySceneSelection::findActivity("puzzle");
    ASSERT_NE(puzzle, nullptr);
    if (puzzle->createScene != nullptr)
        EXPECT_TRUE(easel::Director::instance().isSceneChangePending());
    else
        EXPECT_TRUE(driver.logged("GamePlayScenePuzzleSloving (btn4) is not built yet"));
}

TEST_F(Hub, TouchesAreIgnoredWhileLocked) {
    start();
    easel::Settings::instance().setBoolForKey(keys::touchState, false);
    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("selection/btn6"));
    driver.tap(hub->getHomeButton()->getPosition());
    driver.step();
    EXPECT_TRUE(driver.messagesNamed("callUnityAd10").empty());
    EXPECT_FALSE(easel::Director::instance().isSceneChangePending());
}

}  // namespace
