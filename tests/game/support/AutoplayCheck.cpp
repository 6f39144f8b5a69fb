/*
 * Runs the autoplay bot through one activity from a fresh launch, once per screen in kScreens, and
 * checks what the run leaves behind. The bot's report, the logged settings writes and the final
 * scene are three separate witnesses of the same ending. Each pass builds its own driver, so no
 * driver is carried over to the next screen.
 */
#include "tests/game/support/AutoplayCheck.h"

#include <gtest/gtest.h>

#include "activities/ActivityTable.h"
#include "bridge/SettingsKeys.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/SettingsWriteLog.h"
#include "tools/autoplay/Autoplay.h"

namespace game_test {

namespace {

struct Screen {
    const char* name;
    easel::Size window;
    int banner;
};
const Screen kScreens[] = {
    {"design screen", {960.0f, 640.0f}, 0},
    {"wide phone with a banner", {1280.0f, 720.0f}, 100},
};

}  // namespace

void expectAutoplayEndsInHub(const AutoplayExpectation& expected) {
    // Must hold before the loop, because back() is called on this list below, which is undefined
    // on an empty vector.
    ASSERT_FALSE(expected.reportLines.empty());
    const ActivityRow* activity = findActivity(expected.activity);
    ASSERT_NE(activity, nullptr) << expected.activity;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        DriverOptions options;
        options.windowPixels = screen.window;
        options.bannerHeight = screen.banner;
        GameDriver driver(options);
        driver.launch();
        const SettingsWriteLog writes(driver.settingsPath());
        std::string report;
        EXPECT_TRUE(runAutoplay(driver.host(), {expected.activity}, report)) << report;
        // With a banner known every scene, the activity's too, was squashed under it.
        EXPECT_EQ(easel::Settings::instance().getBoolForKey(keys::scaleY), screen.banner > 0);

        for (const std::string& line : expected.reportLines)
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        // The hub must be reported at or after the last expected line. If that line is absent, end
        // is npos and the next search fails as well.
        const std::size_t end = report.find(expected.reportLines.back());
        EXPECT_NE(report.find("at GamePlaySceneSelection", end), std::string::npos) << report;

        // Keeps the write order and repeats, so comparing whole vectors also catches a second
        // marker write or a wrong order.
        std::vector<std::string> markers;
        for (const SettingWrite& write : writes.writes())
            if (write.key == keys::HandPointerPosition) markers.push_back(write.value);
        // The launch writes 0; leaving the activity writes its own number, once.
        EXPECT_EQ(markers, (std::vector<std::string>{"0", std::to_string(activity->marker)}));
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
        const easel::Node* ring = driver.host().findNode("Circle");
        const easel::Node* button = driver.host().findNode(std::string("selection/") + activity->button);
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(ring->getPosition(), button->getPosition());
        if (expected.alsoCheck) expected.alsoCheck(driver);
    }
}

}  // namespace game_test
