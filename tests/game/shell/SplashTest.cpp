// The loading screen on the real assets: its layout, the touch lock, the bar's fill through the clamp
// from any start, and the timing of the hand-over to the main menu.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "shell/Splash.h"
#include "tests/game/support/GameDriver.h"

namespace {

using game_test::GameDriver;

constexpr double kFrame = 1.0 / 30.0;
// Times since launch pass through several chained delays, each of which may end a frame late.
constexpr double kLaunchSlack = 3 * kFrame;

// The loading layer, whether its scene is running or still fading in.
Splash* findSplash() {
    easel::Director& director = easel::Director::instance();
    for (const easel::Scene* scene :
         {director.getRunningScene(),
          director.getTransition() ? director.getTransition()->getInScene() : nullptr}) {
        if (scene == nullptr) continue;
        for (easel::Node* child : scene->getChildren())
            if (auto* splash = dynamic_cast<Splash*>(child)) return splash;
    }
    return nullptr;
}

bool splashOnStage() {
    const Splash* splash = findSplash();
    return splash != nullptr && splash->isRunning();
}

// The loading screen has asked for the next scene.
bool handedOver(const GameDriver& driver) {
    return dynamic_cast<Splash*>(driver.runningLayer()) != nullptr &&
           easel::Director::instance().isSceneChangePending();
}

struct FillCase {
    const char* name;
    const char* copyFolder;  // "" = the shipped file (bar at 0)
    // From going on stage to asking for the main menu: the 0.1 s waits before the step that reaches 100;
    // a bar full in the set-up asks at once, and its request waits for the fade that shows it.
    double secondsOnStage;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class LoadingBarFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(LoadingBarFill, EndsAtExactly100AndHandsOverAfterItsWaits) {
    const FillCase& c = GetParam();
    game_test::DriverOptions options;
    if (*c.copyFolder != '\0')
        options.overrideFolders.push_back(std::string(TEST_LOADING_COPIES) + "/" + c.copyFolder);
    GameDriver driver(options);
    driver.launch();

    const std::optional<double> shown = driver.advanceUntil(splashOnStage, 2.0);
    ASSERT_TRUE(shown.has_value());
    const std::optional<double> handOver =
        driver.advanceUntil([&driver] { return handedOver(driver); }, 10.0);
    ASSERT_TRUE(handOver.has_value()) << "the loading screen never asked for the main menu";
    EXPECT_NEAR(*handOver - *shown, c.secondsOnStage, 2 * kFrame);
    ASSERT_NE(findSplash(), nullptr);
    EXPECT_EQ(findSplash()->getProgress(), 100.0f);

    EXPECT_TRUE(driver.advanceUntil([&driver] { return driver.sceneClass() != "Splash"; }, 1.0).has_value());
}

INSTANTIATE_TEST_SUITE_P(Splash, LoadingBarFill,
                         ::testing::Values(FillCase{"ShippedEmptyBar", "", 6.6},
                                           FillCase{"StartsAt0_7", "loading_0_7", 6.6},
                                           FillCase{"StartsAt1LandsOn100", "loading_1", 6.5},
                                           FillCase{"StartsFullEnoughToFinishInItsSetUp", "loading_99", 0.5}),
                         [](const auto& info) { return info.param.name; });

TEST(Splash, ShowsItsScreenLockedAndReachesTheMainMenuAbout7_5sAfterLaunch) {
    GameDriver driver;
    driver.launch();
    const std::optional<double> shown = driver.advanceUntil(splashOnStage, 2.0);
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(*shown, 0.4, kLaunchSlack);

    Splash* splash = findSplash();
    ASSERT_NE(splash, nullptr);
    easel::Node* screen = splash->getScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), splash);
    EXPECT_EQ(screen->getLocalZOrder(), 20);
    ASSERT_NE(splash->getLoadingBar(), nullptr);
    EXPECT_EQ(splash->getLoadingBar()->getName(), "LoadingBar_0");
    const easel::ParticleSystem* title = splash->getTitleParticles();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), screen);
    EXPECT_EQ(title->getLocalZOrder(), 2);
    EXPECT_EQ(title->getPosition(), easel::Vec2(480.0f, 426.0f));
    EXPECT_EQ(title->getFileName(), "Adloading/title.plist");
    EXPECT_TRUE(title->isActive());

    driver.advance(3.0);
    EXPECT_FALSE(easel::Settings::instance().getBoolForKey("touchState", true))
        << "touches unlocked while loading";

    const std::optional<double> mainMenu =
        driver.advanceUntil([&driver] { return driver.sceneClass() != "Splash"; }, 6.0);
    ASSERT_TRUE(mainMenu.has_value());
    EXPECT_NEAR(*mainMenu, 7.5, kLaunchSlack);
    EXPECT_TRUE(easel::Settings::instance().getBoolForKey("touchState", false));
}

}  // namespace
