// The whole activity: every stage in order, the completion sounds, the end and the way back to the hub;
// and the autoplay bot on the design screen and under a banner.

#include "engine/platform/Settings.h"
#include "shell/SettingsKeys.h"
#include "tests/game/eating/EatingFixture.h"
#include "tests/game/support/SettingsWriteLog.h"
#include "tools/autoplay/Autoplay.h"

namespace eating_test {
namespace {

using PlayThrough = EatingFixture;

TEST_F(PlayThrough, FourChildrenFedWithSixCompletionsThenHomeShakesAndLeadsToTheHub) {
    makeJuice();
    serveBoys();
    makePizza();
    serveGirls();
    // One after each boy, two after each girl: exactly the completions the chains name.
    EXPECT_EQ(effects("sounds/completion.mp3"), 6);
    EXPECT_TRUE(scene_->isCallingHome());
    for (int n = 1; n <= 4; ++n) EXPECT_LT(node("char" + std::to_string(n))->getPosition().x, 0.0f) << n;
    for (int i = 0; i < GamePlaySceneEating::kItemCount; ++i) EXPECT_FALSE(scene_->items()[i].armed) << i;

    // Nothing moves on by itself; the next button at scale 0 is never hit, even at its own centre.
    driver_.advance(5.0);
    EXPECT_EQ(driver_.runningLayer(), scene_);
    host().tap(easel::Vec2(920.0f, 550.0f));
    driver_.advance(1.0);
    EXPECT_EQ(driver_.runningLayer(), scene_);
    EXPECT_EQ(effects("sounds/selection.mp3"), 0);

    host().tap(easel::HeadlessHost::worldCentre(scene_->getHomeButton()));
    EXPECT_EQ(effects("sounds/selection.mp3"), 1);
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 5);
    EXPECT_TRUE(driver_.advanceUntil([&] { return driver_.sceneClass() == "GamePlaySceneSelection"; }, 2.0));
}

TEST(EatingAutoplay, ServesAllFourChildrenAndLeavesWithTheRingOnTheEatingButton) {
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
        EXPECT_TRUE(runAutoplay(driver.host(), {"eating"}, report)) << report;
        EXPECT_EQ(easel::Settings::instance().getBoolForKey(keys::scaleY), screen.banner > 0);
        for (const char* line : {"eating: juice made", "eating: pizza made", "eating: played to its end"})
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        std::vector<std::string> markers;
        for (const game_test::SettingWrite& write : writes.writes())
            if (write.key == keys::HandPointerPosition) markers.push_back(write.value);
        EXPECT_EQ(markers, (std::vector<std::string>{"0", "5"}));
        EXPECT_EQ(driver.sceneClass(), "GamePlaySceneSelection");
        const easel::Node* ring = driver.host().findNode("Circle");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->getPositionX(), 793.83f, 0.01f);
        EXPECT_NEAR(ring->getPositionY(), 536.84f, 0.01f);
    }
}

}  // namespace
}  // namespace eating_test
