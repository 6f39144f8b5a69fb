// The autoplay bot colours all four requests from launch and leaves through home, on the design screen
// and on a wider phone with a banner (the layer squashed, touches stretched); the hub's ring then stands
// on the drawing button.

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "shell/SettingsKeys.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/SettingsWriteLog.h"
#include "tools/autoplay/Autoplay.h"

namespace {

TEST(DrawingAutoplay, ColoursAllFourRequestsAndLeavesThroughHomeWithTheRingOnTheDrawingButton) {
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
        const game_test::SettingsWriteLog writes(driver.settingsPath());
        std::string report;
        EXPECT_TRUE(runAutoplay(driver.host(), {"drawing"}, report)) << report;
        EXPECT_EQ(easel::Settings::instance().getBoolForKey(keys::scaleY), screen.banner > 0);
        for (int p = 1; p <= 4; ++p) {
            const std::string line = "drawing: request " + std::to_string(p) + ": picture given";
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        }
        const std::size_t end = report.find("drawing: played to its end");
        ASSERT_NE(end, std::string::npos) << report;
        EXPECT_NE(report.find("at GamePlaySceneSelection", end), std::string::npos) << report;
        std::vector<std::string> markers;
        for (const game_test::SettingWrite& write : writes.writes())
            if (write.key == keys::HandPointerPosition) markers.push_back(write.value);
        EXPECT_EQ(markers, (std::vector<std::string>{"0", "2"}));
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
        const easel::Node* ring = driver.host().findNode("Circle");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->getPositionX(), 196.33f, 0.01f);
        EXPECT_NEAR(ring->getPositionY(), 368.41f, 0.01f);
    }
}

}  // namespace
