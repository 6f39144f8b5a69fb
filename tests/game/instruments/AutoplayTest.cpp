// The autoplay bot mends all four instruments and the book from launch, and leaves through home with the
// hub's ring on "btn3", on the design screen and on a wider phone with a banner.

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "shell/SettingsKeys.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/SettingsWriteLog.h"
#include "tools/autoplay/Autoplay.h"

namespace {

TEST(InstrumentsAutoplay, MendsEverythingAndLeavesThroughHomeWithTheRingOnTheInstrumentsButton) {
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
        EXPECT_TRUE(runAutoplay(driver.host(), {"instruments"}, report)) << report;
        for (const char* line : {"instruments: GuitarBg mended", "instruments: DrumRepairBg mended",
                                 "instruments: SaxRepairBg mended", "instruments: PainoRepair mended",
                                 "instruments: music book mended", "instruments: played to its end"})
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        const std::size_t end = report.find("instruments: played to its end");
        EXPECT_NE(report.find("at GamePlaySceneSelection", end), std::string::npos) << report;
        std::vector<std::string> markers;
        for (const game_test::SettingWrite& write : writes.writes())
            if (write.key == keys::HandPointerPosition) markers.push_back(write.value);
        EXPECT_EQ(markers, (std::vector<std::string>{"0", "3"}));
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
        const easel::Node* ring = driver.host().findNode("Circle");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->getPositionX(), 157.38f, 0.01f);
        EXPECT_NEAR(ring->getPositionY(), 535.67f, 0.01f);
    }
}

}  // namespace
