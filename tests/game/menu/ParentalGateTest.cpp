// The grown-up gate on the main menu with the shipped assets: with "parentalGate" on, no way out of the
// game opens an address until the three numbers have been held; with it off, each opens at once as
// before. The gate never traps the player: close, a touch outside and the back key leave it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>

#include "services/promotion/ParentalGate.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "tests/game/menu/MenuTestSupport.h"

namespace {

using game_test::GameDriver;
using namespace menu_test;

// Longer than the 0.5 s during which a panel ignores further taps, so a tap made after this wait
// is taken as a new one.
constexpr double kPanelSeconds = 0.6;
// Three frames of kFrame below the full hold, so rounding the time to whole frames cannot turn it
// into a complete one.
constexpr double kTooShortSeconds = ParentalGate::kHoldSeconds - 0.1;

// One row of the table that drives GateOnWaysOut. The name becomes the end of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct WayOut {
    const char* name;
    // Does what the child does; the menu has finished its intro.
    std::function<void(GameDriver&)> take;
    // A function rather than a string, so the constant is read when the test runs and not while
    // this table is being initialised.
    std::function<std::string()> address;
};

// An ASSERT inside one of these lambdas returns from the lambda only. The test goes on after a
// failed tap, and its own checks on the gate and the addresses then report the rest.
const WayOut kWaysOut[] = {
    {"MoreGames", [](GameDriver& driver) { ASSERT_TRUE(driver.tapNode("Dummy")); },
     [] { return std::string(MainMenu::kStoreSearch); }},
    {"PrivacyLink",
     [](GameDriver& driver) {
         ASSERT_TRUE(driver.tapNode("mainAd/privacyBtn"));
         // The dialog has to finish opening before its link is tapped.
         driver.advance(kPanelSeconds);
         ASSERT_TRUE(driver.tapNode("modal/link"));
     },
     [] { return std::string(keys::privacyPolicyUrlDefault); }},
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

// Holds the driver and a raw pointer to the menu it runs. A test calls start() before anything
// else, because gate() and the helpers built on it look for the gate in that menu.
class GateFixture : public ::testing::Test {
  protected:
    GameDriver driver{menuOptions()};
    MainMenu* menu = nullptr;

    // The override is static and outlives the fixture. Without this reset the test that switches
    // it on would leave the gate on for the tests after it.
    void TearDown() override { ParentalGate::setOnForThisRun(false); }

    // The setting is stored before the menu exists, so it is in place whenever the menu reads it.
    // The intro is then played to its end, so the test can tap straight away.
    void start(bool gateOn) {
        easel::Settings::instance().setBoolForKey(keys::parentalGate, gateOn);
        menu = startMenu(driver);
        ASSERT_NE(menu, nullptr);
        driver.advance(MainMenu::kIntroSeconds);
    }

    // Looks the gate up afresh on each call, so the result turns null as soon as the gate is
    // closed or solved. Don't keep the pointer across a hold that may finish the task.
    ParentalGate* gate() const { return ParentalGate::openGate(menu); }

    // Uses EXPECT because ASSERT needs a function that returns void. A missing node is reported
    // and a default point comes back, so the test runs on.
    easel::Vec2 centreOf(const std::string& path) const {
        const easel::Node* node = driver.findNode(path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? easel::HeadlessHost::worldCentre(node) : easel::Vec2();
    }

    void hold(int key, double seconds) { holdGateKey(driver, key, seconds); }

    // A key that is not the next number asked for.
    int wrongKey() const {
        // The count of finished numbers is also the index of the next one. This holds only while a
        // gate is open with fewer than three done.
        const int next = gate()->getNumbers()[static_cast<std::size_t>(gate()->getNumbersDone())];
        // With 1, 4, 2 asked for and one done, the next is 4 and key 1 is returned. With none done
        // the next is 1, so key 2 is returned.
        return next == 1 ? 2 : 1;
    }
};

class GateOnWaysOut : public GateFixture, public ::testing::WithParamInterface<WayOut> {};

TEST_P(GateOnWaysOut, NothingOpensUntilTheNumbersAreHeldThenExactlyThatAddress) {
    start(true);
    GetParam().take(driver);
    ASSERT_NE(gate(), nullptr) << "the gate asks first";
    EXPECT_TRUE(easel::UrlOpener::instance().openedUrls().empty());
    EXPECT_EQ(gate()->getAddress(), GetParam().address());

    // Copied by value, since the third hold makes the gate go and gate() is null from then on.
    const std::array<int, ParentalGate::kNumberCount> numbers = gate()->getNumbers();
    hold(numbers[0], ParentalGate::kHoldSeconds);
    hold(numbers[1], ParentalGate::kHoldSeconds);
    EXPECT_EQ(gate()->getNumbersDone(), 2);
    EXPECT_TRUE(easel::UrlOpener::instance().openedUrls().empty()) << "two of three open nothing";
    hold(numbers[2], ParentalGate::kHoldSeconds);

    // Comparing the whole list also catches an address opened twice or a second one beside it.
    EXPECT_EQ(easel::UrlOpener::instance().openedUrls(), std::vector<std::string>{GetParam().address()});
    EXPECT_EQ(gate(), nullptr) << "the gate goes once it is solved";
    EXPECT_EQ(driver.sceneClass(), "MainMenu");
}

TEST_P(GateOnWaysOut, WithTheGateOffTheAddressOpensAtOnceAsBefore) {
    start(false);
    GetParam().take(driver);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(easel::UrlOpener::instance().openedUrls(), std::vector<std::string>{GetParam().address()});
}

INSTANTIATE_TEST_SUITE_P(MainMenu, GateOnWaysOut, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GateFixture, ThePrivacyLinkOpensTheStoredAddressWhenTheHostSetOne) {
    easel::Settings::instance().setStringForKey(keys::privacyPolicyUrl, "https://example.org/policy");
    start(false);
    ASSERT_TRUE(driver.tapNode("mainAd/privacyBtn"));
    driver.advance(kPanelSeconds);
    ASSERT_TRUE(driver.tapNode("modal/link"));
    // No time is advanced between the two taps, so the second falls inside the wait and must add
    // no address.
    ASSERT_TRUE(driver.tapNode("modal/link"));  // within the panel's 0.5 s: still once
    EXPECT_EQ(easel::UrlOpener::instance().openedUrls(),
              std::vector<std::string>{"https://example.org/policy"});
    EXPECT_TRUE(menu->getPromotionPanel()->isPrivacyOpen()) << "the dialog stays open";
    driver.advance(kPanelSeconds);
    ASSERT_TRUE(driver.tapNode("modal/btnOk"));
    EXPECT_FALSE(menu->getPromotionPanel()->isPrivacyOpen());
}

TEST_F(GateFixture, HoldingTooShortOrAWrongKeyCountsForNothing) {
    start(true);
    ASSERT_TRUE(driver.tapNode("Dummy"));
    ASSERT_NE(gate(), nullptr);
    const std::array<int, ParentalGate::kNumberCount> numbers = gate()->getNumbers();

    hold(numbers[0], kTooShortSeconds);
    EXPECT_EQ(gate()->getNumbersDone(), 0) << "let go before the bar was full";

    hold(numbers[0], ParentalGate::kHoldSeconds);
    EXPECT_EQ(gate()->getNumbersDone(), 1);
    // wrongKey() is worked out with one number done, so it avoids numbers[1]. It may well return
    // numbers[0], which is wrong at this point too.
    hold(wrongKey(), ParentalGate::kHoldSeconds);
    EXPECT_EQ(gate()->getNumbersDone(), 0) << "a wrong key starts again";
    EXPECT_FALSE(driver.findNode("parentalGate/gatePanel/tick0")->isVisible());

    // Out of order: the second number first, then the first.
    hold(numbers[1], ParentalGate::kHoldSeconds);
    // Held first, numbers[1] leaves the count at 0, and numbers[0] then makes it 1. A gate that
    // took the numbers in any order would show 2.
    hold(numbers[0], ParentalGate::kHoldSeconds);
    EXPECT_EQ(gate()->getNumbersDone(), 1);

    // A finger sliding off the key lets go of it.
    const easel::Vec2 at = centreOf("parentalGate/gatePanel/key" + std::to_string(numbers[1]));
    driver.host().touchDown(at);
    // Must stay shorter than kHoldSeconds, or the number would count before the finger slides
    // away.
    driver.advance(1.0);
    driver.host().touchMove(at + easel::Vec2(0.0f, 80.0f));
    // A full hold time off the key: a hold that kept running after the slide would finish here and
    // make the count 2.
    driver.advance(ParentalGate::kHoldSeconds);
    driver.host().touchUp(at + easel::Vec2(0.0f, 80.0f));
    EXPECT_EQ(gate()->getNumbersDone(), 1);
    EXPECT_TRUE(easel::UrlOpener::instance().openedUrls().empty());
}

TEST_F(GateFixture, ASecondFingerChangesNothingWhileTheFirstHoldsAKey) {
    start(true);
    ASSERT_TRUE(driver.tapNode("Dummy"));
    const std::array<int, ParentalGate::kNumberCount> numbers = gate()->getNumbers();
    const easel::Vec2 held = centreOf("parentalGate/gatePanel/key" + std::to_string(numbers[0]));
    driver.host().touchDown(held, 0);
    driver.advance(0.5);
    // A child's hand on another key, and on the screen outside the panel.
    driver.host().touchDown(centreOf("parentalGate/gatePanel/key" + std::to_string(wrongKey())), 1);
    driver.host().touchDown(easel::Vec2(20.0f, 20.0f), 2);
    // The first finger completes its number in this time. Had the others been heeded, the wrong
    // key would have kept the count at 0 and the touch outside would have closed the gate.
    driver.advance(ParentalGate::kHoldSeconds);
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->getNumbersDone(), 1);
}

TEST_F(GateFixture, TheNumbersAreThreeDifferentKeysAndNeverARunAlongTheRow) {
    // Seeding std::rand with a known value lets a failing draw be repeated from the seed in the
    // message.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        easel::RefPtr<ParentalGate> made(ParentalGate::create("https://example.org"));
        ASSERT_TRUE(made);
        const std::array<int, ParentalGate::kNumberCount> n = made->getNumbers();
        for (int number : n) {
            ASSERT_GE(number, 1);
            ASSERT_LE(number, ParentalGate::kKeyCount);
        }
        ASSERT_TRUE(n[0] != n[1] && n[1] != n[2] && n[0] != n[2]) << "seed " << seed;
        // A child pressing the keys one after another along the row must not solve it.
        const int step = n[1] - n[0];
        // 2, 3, 4 and 4, 3, 2 keep the same step of one and are refused. 2, 3, 1 and 2, 4, 6 are
        // allowed.
        ASSERT_FALSE((step == 1 || step == -1) && n[2] - n[1] == step) << n[0] << n[1] << n[2];
    }
}

struct WayBack {
    const char* name;
    std::function<void(GameDriver&)> leave;
};

const WayBack kWaysBack[] = {
    {"CloseButton", [](GameDriver& driver) { ASSERT_TRUE(driver.tapNode("parentalGate/gatePanel/close")); }},
    // The sound button lies outside the panel: the touch closes the gate and reaches nothing else.
    {"TouchOutside", [](GameDriver& driver) { driver.tap(easel::Vec2(60.0f, 580.0f)); }},
    {"BackKey", [](GameDriver& driver) { driver.host().back(); }},
};

void PrintTo(const WayBack& way, std::ostream* out) { *out << way.name; }

class GateWaysBack : public GateFixture, public ::testing::WithParamInterface<WayBack> {};

TEST_P(GateWaysBack, LeavesTheGateOpeningNothingAndTheMenuWorksOn) {
    start(true);
    // The touch outside lands on the sound button, so the stored state is kept here to show
    // afterwards that the button did not react.
    const bool soundBefore = flag(keys::soundState, true);
    ASSERT_TRUE(driver.tapNode("Dummy"));
    ASSERT_NE(gate(), nullptr);
    // One number is done before leaving, so the count of 0 on the new gate shows that progress is
    // not carried over.
    hold(gate()->getNumbers()[0], ParentalGate::kHoldSeconds);

    GetParam().leave(driver);
    EXPECT_EQ(gate(), nullptr);
    driver.advance(kPanelSeconds);
    EXPECT_TRUE(easel::UrlOpener::instance().openedUrls().empty());
    EXPECT_FALSE(menu->getPromotionPanel()->isExitOpen()) << "the back key closed the gate only";
    EXPECT_EQ(flag(keys::soundState, true), soundBefore);

    // The menu reacts again, and a new gate starts from nothing.
    ASSERT_TRUE(driver.tapNode("Dummy"));
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->getNumbersDone(), 0);
    driver.host().back();
    // The first back key closes the new gate; this one reaches the menu and opens the exit panel.
    driver.host().back();
    EXPECT_TRUE(menu->getPromotionPanel()->isExitOpen());
}

INSTANTIATE_TEST_SUITE_P(MainMenu, GateWaysBack, ::testing::ValuesIn(kWaysBack),
                         [](const ::testing::TestParamInfo<WayBack>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GateFixture, TouchesOnTheGateNeverReachTheMenuBelow) {
    start(true);
    ASSERT_TRUE(driver.tapNode("Dummy"));
    ASSERT_NE(gate(), nullptr);
    // The play button sits under the panel: tapping there while the gate is up starts nothing.
    const easel::Vec2 play = easel::HeadlessHost::worldCentre(driver.findNode("playBtn"));
    // Guards the premise of the test: if the layout moved the button out from under the panel, the
    // tap would count as a touch outside and close the gate.
    ASSERT_TRUE(driver.findNode("parentalGate/gatePanel")->getWorldBoundingBox().containsPoint(play));
    driver.tap(play);
    // Gives a scene change started by the tap time to show up in the check below.
    driver.advance(1.0);
    EXPECT_EQ(driver.sceneClass(), "MainMenu");
    EXPECT_NE(gate(), nullptr);
}

TEST_F(GateFixture, ThePlayerFlagTurnsTheGateOnForTheRunWithoutStoringIt) {
    // start(false) stores the setting as off, so this override is the only thing that can bring
    // the gate up.
    ParentalGate::setOnForThisRun(true);
    start(false);
    ASSERT_TRUE(driver.tapNode("Dummy"));
    EXPECT_NE(gate(), nullptr);
    EXPECT_TRUE(easel::UrlOpener::instance().openedUrls().empty());
    EXPECT_FALSE(flag(keys::parentalGate, false));
}

}  // namespace
