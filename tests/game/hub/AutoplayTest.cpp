// The autoplay bot from launch through the menu to the hub, on the real game.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/support/GameDriver.h"
#include "tools/autoplay/ActivityBots.h"
#include "tools/autoplay/Autoplay.h"

namespace {

// Drives runAutoplay against a headless game and judges it by its return value, its text report,
// its outcome and the scene it ends in. Each test makes its own driver and launches it first,
// except where a missing launch is the point. The list argument names the activities to play; this
// test passes an empty one.
TEST(Autoplay, PlaysFromLaunchThroughTheHubAndReportsWhatIsNotBuilt) {
    game_test::GameDriver driver;
    driver.launch();
    std::string report;
    EXPECT_TRUE(runAutoplay(driver.host(), {}, report)) << report;
    EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection") << report;
    for (const HubActivity& activity : GamePlaySceneSelection::activities()) {
        const std::string line = std::string(activity.name) + ": not built yet";
        // Compares two truths, so it fails both when an unbuilt activity goes unreported and when
        // a built one is called unbuilt.
        EXPECT_EQ(report.find(line) != std::string::npos, activity.createScene == nullptr) << report;
    }
}

// An unknown name is noted in the report but does not make the run fail.
TEST(Autoplay, NamesAnUnknownActivity) {
    game_test::GameDriver driver;
    driver.launch();
    std::string report;
    EXPECT_TRUE(runAutoplay(driver.host(), {"skating"}, report)) << report;
    EXPECT_NE(report.find("skating: no such activity"), std::string::npos) << report;
}

TEST(Autoplay, ASecondRoundStartsInTheHubWhereTheFirstEnded) {
    // One driver serves both rounds, so the second begins in whatever scene the first left.
    game_test::GameDriver driver;
    driver.launch();
    for (int round = 1; round <= 2; ++round) {
        std::string report;
        // Starts at a value other than the expected one, so Done can only come from the call.
        AutoplayOutcome outcome = AutoplayOutcome::Stuck;
        EXPECT_TRUE(runAutoplay(driver.host(), {"cleaning"}, report, &outcome)) << "round " << round << "\n" << report;
        EXPECT_EQ(outcome, AutoplayOutcome::Done) << report;
        EXPECT_NE(report.find("cleaning: played to its end"), std::string::npos) << report;
        // Only the first round passes through the main menu.
        EXPECT_EQ(report.find("at MainMenu") != std::string::npos, round == 1) << report;
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
    }
}

TEST(Autoplay, TellsABotThatCouldNotFinishFromAGameThatGotStuck) {
    {
        game_test::GameDriver driver;
        driver.launch();
        registerActivityBot("cleaning", [](easel::HeadlessHost&, std::string&) { return false; });
        std::string report;
        AutoplayOutcome outcome = AutoplayOutcome::Done;
        EXPECT_FALSE(runAutoplay(driver.host(), {"cleaning"}, report, &outcome));
        // Registration is not tied to the driver, so the real bot goes back before the checks and
        // later tests do not get the failing one.
        registerActivityBot("cleaning", &playCleaning);
        EXPECT_EQ(outcome, AutoplayOutcome::BotFailed) << report;
        EXPECT_NE(report.find("cleaning: the bot could not finish"), std::string::npos) << report;
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection") << "the child still got home";
    }
    {
        game_test::GameDriver driver;  // never launched: no main menu ever comes
        std::string report;
        AutoplayOutcome outcome = AutoplayOutcome::Done;
        EXPECT_FALSE(runAutoplay(driver.host(), {}, report, &outcome));
        EXPECT_EQ(outcome, AutoplayOutcome::Stuck) << report;
        EXPECT_NE(report.find("stuck: no MainMenu"), std::string::npos) << report;
    }
}

}  // namespace
