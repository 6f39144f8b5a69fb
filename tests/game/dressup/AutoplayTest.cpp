// The autoplay bot unlocks the dress-up activity through the simulated reward video, dresses all four
// pupils, saves one photo into the gallery and ends in the hub with the ring on "btn6", on the plain
// design screen and on a wider phone with a banner.

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "shell/SettingsKeys.h"
#include "tests/game/support/GameDriver.h"
#include "tools/autoplay/Autoplay.h"

namespace {

TEST(DressUpAutoplay, UnlocksDressesEveryPupilSavesOnePhotoAndLeavesWithTheRingOnTheDressUpButton) {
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
        EXPECT_TRUE(runAutoplay(driver.host(), {"dressup"}, report)) << report;
        EXPECT_TRUE(easel::Settings::instance().getBoolForKey(keys::video10Viewed));
        for (const char* line :
             {"dressup is locked: watching the reward video", "dressup: pupil 1 dressed",
              "dressup: pupil 2 dressed", "dressup: pupil 3 dressed", "dressup: pupil 4 dressed",
              "dressup: photo saved into", "dressup: played to its end"})
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        EXPECT_EQ(driver.phone().galleryFiles().size(), 1u);
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
        EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), 0);
        const easel::Node* ring = driver.host().findNode("Circle");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->getPositionX(), 735.89f, 0.01f);
        EXPECT_NEAR(ring->getPositionY(), 377.83f, 0.01f);
    }
}

}  // namespace
