// The autoplay bot from launch through the menu to the hub, on the real game.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/support/GameDriver.h"
#include "tools/autoplay/Autoplay.h"

namespace {

TEST(Autoplay, PlaysFromLaunchThroughTheHubAndReportsWhatIsNotBuilt) {
    game_test::GameDriver driver;
    driver.launch();
    std::string report;
    EXPECT_TRUE(runAutoplay(driver.host(), {}, report)) << report;
    EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection") << report;
    for (const HubActivity& activity : GamePlaySceneSelection::activities()) {
        const std::string line = std::string(activity.name) + ": not built yet";
        EXPECT_EQ(report.find(line) != std::string::npos, activity.createScene == nullptr) << report;
    }
}

TEST(Autoplay, NamesAnUnknownActivity) {
    game_test::GameDriver driver;
    driver.launch();
    std::string report;
    EXPECT_TRUE(runAutoplay(driver.host(), {"skating"}, report)) << report;
    EXPECT_NE(report.find("skating: no such activity"), std::string::npos) << report;
}

}  // namespace
