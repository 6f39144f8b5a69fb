// The autoplay bot plays the cleaning activity from launch to its end and back to the hub, on the
// plain design screen and on a wider phone with a banner (the layer squashed, touches stretched).

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "shell/SettingsKeys.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/SettingsWriteLog.h"
#include "tools/autoplay/Autoplay.h"

namespace {

TEST(CleaningAutoplay, PlaysAllFiveStagesAndLeavesThroughHomeWithTheRingOnTheCleaningButton) {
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
        EXPECT_TRUE(runAutoplay(driver.host(), {"cleaning"}, report)) << report;
        // With a banner known every scene, the cleaning one too, was squashed under it.
        EXPECT_EQ(easel::Settings::instance().getBoolForKey(keys::scaleY), screen.banner > 0);

        for (const char* line : {"cleaning: rubbish in the bin", "cleaning: floor and board scrubbed",
                                 "cleaning: items on the shelf", "cleaning: furniture redecorated",
                                 "cleaning: bags hung up", "cleaning: played to its end"})
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        // Home from the activity writes 1 for the hub's ring ("btn1"); the run ends in that hub.
        const std::size_t end = report.find("cleaning: played to its end");
        EXPECT_NE(report.find("at GamePlaySceneSelection", end), std::string::npos) << report;
        std::vector<std::string> markers;
        for (const game_test::SettingWrite& write : writes.writes())
            if (write.key == keys::HandPointerPosition) markers.push_back(write.value);
        EXPECT_EQ(markers, (std::vector<std::string>{"0", "1"}));
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
        const easel::Node* ring = driver.host().findNode("Circle");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->getPositionX(), 487.94f, 0.01f);
        EXPECT_NEAR(ring->getPositionY(), 371.79f, 0.01f);
    }
}

}  // namespace
