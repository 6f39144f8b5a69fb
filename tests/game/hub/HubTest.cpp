// The activity hub on the real assets: the marker ring on the button of each activity of the table, the
// dress-up lock and its poll, and the order of the hit tests.

#include <gtest/gtest.h>

#include <algorithm>

#include "activities/ActivityTable.h"
#include "bridge/SettingsKeys.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "shell/GamePlaySceneSelection.h"
#include "shell/MainMenu.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/PrintActivityRow.h"

namespace {

using game_test::GameDriver;

// One frame at 30 frames a second, about 0.033 s, used as slack wherever a time limit could be
// missed by a single step.
constexpr double kFrame = 1.0 / 30.0;

game_test::DriverOptions hubOptions() {
    game_test::DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

// The driver is built with the fixture, before the test body runs. A test therefore writes the
// settings the hub is to read first, and calls start() afterwards; until then hub is null and
// ringPosition() must not be called.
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

// Where the shipped hub file puts a child of the screen: a button, or the ring itself.
easel::Vec2 placeInHubFile(const char* child) {
    // Loads a second, separate copy of the screen, so the result is the place written in the file
    // and not one the running hub has changed. The RefPtr keeps that copy alive while the child is
    // read, and the position is returned by value because the copy goes away with this function.
    easel::RefPtr<easel::Node> screen(easel::SceneReader::createNode(GamePlaySceneSelection::kScreenFile));
    const easel::Node* node = screen->getChildByName(child);
    EXPECT_NE(node, nullptr) << child;
    // A missing child has already been recorded as a failure, so the zero vector only lets the
    // test run on without a null access.
    return node != nullptr ? node->getPosition() : easel::Vec2();
}

class MarkerRingOnRow : public Hub, public ::testing::WithParamInterface<ActivityRow> {};

TEST_P(MarkerRingOnRow, StandsOnTheButtonOfTheActivityWhoseMarkerIsStored) {
    const ActivityRow& activity = GetParam();
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, activity.marker);
    start();
    EXPECT_EQ(ringPosition(), placeInHubFile(activity.button));
    EXPECT_EQ(hub->getMarkerIndex(), activity.marker);
    // Only the start of the message is searched for, so this fails whatever upper bound the log
    // would print.
    EXPECT_FALSE(driver.logged("outside 0-"));
}

INSTANTIATE_TEST_SUITE_P(Hub, MarkerRingOnRow, ::testing::ValuesIn(activityTable()),
                         [](const auto& info) { return std::string(info.param.name); });

struct RingCase {
    const char* name;
    int stored;  // kNeverWritten, kOnePastTheLast or the value
    bool logsRange;
};

constexpr int kNeverWritten = -1000;
constexpr int kOnePastTheLast = -2000;

void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

class MarkerRing : public Hub, public ::testing::WithParamInterface<RingCase> {};

// Never written reads 0, the dress-up button; a marker no activity has leaves the ring where the scene
// file put it.
TEST_P(MarkerRing, StandsOnTheButtonOfTheStoredIndex) {
    const RingCase& c = GetParam();
    const int count = static_cast<int>(activityTable().size());
    // Markers count from 0, so the row count itself is the first index without an activity. With
    // five rows this stores 5, and the log is expected to say "outside 0-4".
    const int stored = c.stored == kOnePastTheLast ? count : c.stored;
    if (stored != kNeverWritten)
        easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, stored);
    start();
    // logsRange also picks the expected place: a value out of range must both be logged and leave
    // the ring at its own place in the file, while a missing value must do neither.
    EXPECT_EQ(ringPosition(),
              c.logsRange ? placeInHubFile("Circle") : placeInHubFile(findActivity("dressup")->button));
    EXPECT_EQ(driver.logged("outside 0-" + std::to_string(count - 1)), c.logsRange);
}

INSTANTIATE_TEST_SUITE_P(Hub, MarkerRing,
                         ::testing::Values(RingCase{"NeverWritten", kNeverWritten, false},
                                           RingCase{"OnePastTheLast", kOnePastTheLast, true},
                                           RingCase{"Negative", -1, true},
                                           RingCase{"Huge", 2147483647, true}),
                         [](const auto& info) { return info.param.name; });

// Marker 3 is stored first so that the result cannot come from a setting that was never written:
// passing through the main menu has to bring the ring back to the dress-up button before the hub
// reads the marker.
TEST_F(Hub, TheRingStandsOnTheDressUpButtonAfterTheMainMenu) {
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 3);
    driver.runScene(MainMenu::createScene());
    start();
    const easel::Node* button = driver.findNode(std::string("selection/") + findActivity("dressup")->button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ringPosition(), button->getPosition());
}

TEST_F(Hub, PlacesItsButtonsTheLockAndTheExitHelper) {
    start();
    EXPECT_EQ(hub->getHomeButton()->getPosition(), easel::Vec2(710.0f, 45.0f));
    EXPECT_EQ(hub->getHomeButton()->getLocalZOrder(), 5);
    ASSERT_NE(hub->getSoundButton(), nullptr);
    EXPECT_EQ(hub->getSoundButton()->getPosition(), easel::Vec2(790.0f, 45.0f));
    EXPECT_TRUE(hub->getSoundMenu()->isVisible());
    EXPECT_EQ(hub->getLock()->getPosition(),
              driver.findNode(std::string("selection/") + findActivity("dressup")->button)->getPosition());
    EXPECT_EQ(hub->getLock()->getLocalZOrder(), 7);
    EXPECT_FALSE(hub->getMarkerRing()->isVisible());
    // The steps named here add up to 1.8 s, so 2.0 s leaves 0.2 s to spare; the check before it
    // makes sure the ring was hidden at the start.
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
    // Remembers whether any frame caught the buttons between scale 0 and 1. Without it, a jump
    // straight from 0 to 1 would satisfy every comparison in the loop and the growing itself would
    // go untested.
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

// Covers the whole unlocking in one run: three taps while locked must give three video requests
// and no scene change, then the reported video must hide the lock, and a further tap must ask for
// no video.
TEST_F(Hub, TheLockedDressUpButtonAsksForTheVideoOnEveryTapAndUnlocksWithin0_2s) {
    start();
    ASSERT_TRUE(hub->getLock()->isVisible());
    driver.advance(3.0);  // after the intro animations
    driver.clearMessages();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver.tapNode("selection/btn6"));
        driver.step();
    }
    // Exactly three, so a tap is neither swallowed while an earlier request is open nor counted
    // twice.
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
    // The flag may be set just after a poll, so nearly a whole interval can pass before the next
    // one, and that poll runs only on a frame. With the 0.2 s of the test's name the limit is 0.2
    // + 0.033, about 0.233 s.
    EXPECT_LE(*unlocked - *reported, GamePlaySceneSelection::kPollSeconds + kFrame);
    EXPECT_TRUE(hub->isDressUpUnlocked());

    // Drops the three requests made while locked, which would otherwise make the check for no
    // request fail.
    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("selection/btn6"));
    EXPECT_TRUE(driver.messagesNamed("callUnityAd10").empty());
}

TEST_F(Hub, AnUnlockedDressUpShowsNoLockFromTheStart) {
    easel::Settings::instance().setBoolForKey(keys::video10Viewed, true);
    start();
    EXPECT_FALSE(hub->getLock()->isVisible());
    // The poll exists only to notice the video being viewed, so a hub that opens unlocked must not
    // schedule it.
    EXPECT_FALSE(hub->isScheduled(GamePlaySceneSelection::kPollKey));
}

TEST_F(Hub, HomeIsTestedBeforeAnOverlappingActivityButton) {
    start();
    easel::Node* btn1 = driver.findNode("selection/btn1");
    // Puts an activity button exactly under the home button, so one tap hits both and the order of
    // the hit tests decides. The absent interstitial request and the arrival of the main menu
    // together show that home won.
    btn1->setPosition(hub->getHomeButton()->getPosition());
    driver.clearMessages();
    driver.tap(hub->getHomeButton()->getPosition());
    EXPECT_TRUE(driver.messagesNamed("loadAdMobInterstitial").empty());
    EXPECT_TRUE(driver.host().advanceUntilScene("MainMenu", 1.0));
}

TEST_F(Hub, ATapRightAfterTheFadeIsAlreadyHandled) {
    driver.runScene(MainMenu::createScene());
    driver.advance(MainMenu::kIntroSeconds + 2 * kFrame);
    ASSERT_TRUE(driver.tapNode("playBtn"));
    // The tap must come after the transition has finished but with no further wait, as the point
    // is the very first moment the hub can be touched.
    ASSERT_TRUE(driver.advanceUntil([] { return !easel::Director::instance().isSceneChangePending(); }, 2.0));
    ASSERT_EQ(driver.sceneClass(), "GamePlaySceneSelection");

    // Before "zoomIn" (0.8 s) and "btnAni" have started.
    ASSERT_TRUE(driver.tapNode("selection/btn4"));
    EXPECT_TRUE(easel::Director::instance().isSceneChangePending());
}

TEST_F(Hub, TouchesAreIgnoredWhileLocked) {
    start();
    // Set once the hub is already running, so the touch handling has to look at the current value
    // and not at one read when the scene was created.
    easel::Settings::instance().setBoolForKey(keys::touchState, false);
    driver.clearMessages();
    ASSERT_TRUE(driver.tapNode("selection/btn6"));
    // The two taps cover both effects a touch could have: the locked dress-up button would send a
    // video request, and home would start a scene change.
    driver.tap(hub->getHomeButton()->getPosition());
    driver.step();
    EXPECT_TRUE(driver.messagesNamed("callUnityAd10").empty());
    EXPECT_FALSE(easel::Director::instance().isSceneChangePending());
}

}  // namespace
