// The autoplay bot from launch through the menu to the hub, on the real game.

#include <gtest/gtest.h>

#include "activities/ActivityTable.h"
#include "engine/director/Director.h"
#include "tests/game/support/GameDriver.h"
#include "tools/autoplay/Autoplay.h"

namespace {

// The order check rests on text offsets: the position of each activity's finishing line in the
// report must be greater than the one before, so the table's order and the order of play have to
// agree. With finishing lines at offsets 40, 95 and 150 the test passes; if the table's second
// activity finished at 150 and its third at 95, the third would fail.
TEST(Autoplay, PlaysEveryActivityOfTheTableFromLaunchThroughTheHubInHubOrder) {
    game_test::GameDriver driver;
    driver.launch();
    std::string report;
    EXPECT_TRUE(runAutoplay(driver.host(), {}, report)) << report;
    EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection") << report;
    std::size_t previous = 0;
    for (const ActivityRow& activity : activityTable()) {
        const std::size_t end = report.find(std::string(activity.name) + ": played to its end");
        // Fatal, because npos is the largest size_t and would pass the greater-than check below.
        ASSERT_NE(end, std::string::npos) << report;
        EXPECT_GT(end, previous) << activity.name << " out of hub order\n" << report;
        previous = end;
    }
}

TEST(Autoplay, NamesAnUnknownActivity) {
    game_test::GameDriver driver;
    driver.launch();
    std::string report;
    // An unknown name does not fail the run: the call still returns true, and the name is only
    // mentioned in the report.
    EXPECT_TRUE(runAutoplay(driver.host(), {"skating"}, report)) << report;
    EXPECT_NE(report.find("skating: no such activity"), std::string::npos) << report;
    // Nor can a bot register for it.
    EXPECT_FALSE(registerActivityBot("skating", [](easel::HeadlessHost&, std::string&) { return true; }));
    EXPECT_FALSE(activityBot("skating"));
}

TEST(Autoplay, ASecondRoundStartsInTheHubWhereTheFirstEnded) {
    game_test::GameDriver driver;
    driver.launch();
    for (int round = 1; round <= 2; ++round) {
        std::string report;
        // Starts as the opposite of the expected result, so the check below passes only if the run
        // really wrote the outcome.
        AutoplayOutcome outcome = AutoplayOutcome::Stuck;
        EXPECT_TRUE(runAutoplay(driver.host(), {"cleaning"}, report, &outcome)) << "round " << round << "\n"
                                                                                << report;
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
        // The bots are registered through free functions, not through the driver, so a replacement
        // would outlast this block. The real bot is kept here and checked to be non-empty before
        // it is replaced.
        const ActivityBot cleaningBot = activityBot("cleaning");
        ASSERT_TRUE(cleaningBot);
        registerActivityBot("cleaning", [](easel::HeadlessHost&, std::string&) { return false; });
        std::string report;
        AutoplayOutcome outcome = AutoplayOutcome::Done;
        EXPECT_FALSE(runAutoplay(driver.host(), {"cleaning"}, report, &outcome));
        // Put back before the outcome is checked, so that later tests in the same process play
        // with the real cleaning bot again.
        registerActivityBot("cleaning", cleaningBot);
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
