// The autoplay bot plays the puzzle activity from launch to its end and back to the hub, on the plain
// design screen and on a wider phone with a banner (the layer squashed, touches stretched).

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "shell/SettingsKeys.h"
#include "tests/game/support/GameDriver.h"
#include "tools/autoplay/Autoplay.h"

namespace {

TEST(PuzzleAutoplay, PlaysAllFourTurnsAndLeavesThroughHomeWithTheRingOnTheFourthButton) {
    struct Screen {
        const char* name;
        easel::Size window;
        int banner;
    };
    const Screen screens[] = {
        {"design screen", {960.0f, 640.0f}, 0},
        {"wide phone with a banner", {1280.0f, 720.0f}, 100},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        game_test::DriverOptions options;
        options.windowPixels = screen.window;
        options.bannerHeight = screen.banner;
        game_test::GameDriver driver(options);
        driver.launch();
        std::string report;
        EXPECT_TRUE(runAutoplay(driver.host(), {"puzzle"}, report)) << report;
        for (const char* line : {"puzzle: both jigsaw grids fitted", "puzzle: five differences in picture 1",
                                 "puzzle: five differences in picture 2", "puzzle: every toy on its shadow",
                                 "puzzle: played to its end"})
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
        EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 4);
        const easel::Node* ring = driver.findNode("Circle");
        const easel::Node* button = driver.findNode("btn4");
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(ring->getPosition().equals(button->getPosition()) ||
                    button->getBoundingBox().containsPoint(ring->getPosition()));
    }
}

}  // namespace
