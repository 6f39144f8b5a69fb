// A launch of the real game, headless: the start values and their order, the sound setting the first
// scenes read, the view and search paths, the start hook's slot, and the app's background/foreground.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/StartHook.h"
#include "engine/director/Director.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ProgressBar.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/SettingsWriteLog.h"

namespace {

using game_test::GameDriver;
using game_test::SentMessage;
using game_test::SettingsWriteLog;
using game_test::SettingWrite;

// Runs the game's own launch in a headless GameDriver and watches it from outside: the order of
// settings writes, messages, volumes, log lines and the state of the Director. Settings and
// Director are shared singletons, so a test builds its driver first, then changes the stored
// state, and only then launches. The first scene's object is constructed before its set-up writes
// the start values, and the loading scene follows at 0.4 s. Several expectations depend on that
// order. The frame length below serves as the tolerance when two hand-over times are compared.
constexpr double kFrame = 1.0 / 30.0;

// What a previous run (and the host) may have left in the store.
void seedPreviousRun() {
    // For the keys a launch resets, these values differ from the ones it writes, so a write that
    // was left out would show. "firstLoad" and "HandPointerPosition" are not reset and must
    // survive.
    easel::Settings& settings = easel::Settings::instance();
    for (const char* key :
         {"scaleY", "bannerAllowed", "isAdLoaded", "unityAdLoaded", "downloadAdImageComplete",
          "downloadExitImageComplete", "downloadThumbImageComplete"})
        settings.setBoolForKey(key, true);
    for (const char* key :
         {"soundState", "effectState", "firstStart", "touchState", "laodingImages", "firstLoad"})
        settings.setBoolForKey(key, false);
    settings.setIntegerForKey("adData", 90);
    settings.setIntegerForKey("useCase", 7);
    settings.setIntegerForKey("load", 8);
    settings.setIntegerForKey("show", 9);
    settings.setIntegerForKey("HandPointerPosition", 3);
    for (const char* key :
         {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"})
        settings.setStringForKey(key, "cached from the last run");
}

// Null until the loading scene exists, and also if the node found is not a progress bar.
easel::ProgressBar* loadingBar(const GameDriver& driver) {
    return dynamic_cast<easel::ProgressBar*>(driver.findNode("LoadingBar_0"));
}

class StartValues : public ::testing::TestWithParam<bool> {};

TEST_P(StartValues, AreWrittenInOrderAtEveryLaunchWhateverThePreviousRunLeft) {
    const bool previousRun = GetParam();
    GameDriver driver;
    if (previousRun) seedPreviousRun();
    // Created after the seeding, so that the record holds the launch's writes and not the seeded
    // ones.
    SettingsWriteLog log(driver.settingsPath());

    driver.launch();
    driver.advance(1.0);  // the loading scene is built at 0.4 s

    // The whole list is compared, so an extra, missing or swapped write fails. "touchState" occurs
    // four times, and the final 0 is what stays in the store while the loading screen runs.
    const std::vector<SettingWrite> expected = {
        {"touchState", "1"},  // the first scene's object is constructed
        {"scaleY", "0"},
        {"adData", "0"},
        {"soundState", "1"},
        {"effectState", "1"},
        {"firstStart", "1"},
        {"touchState", "1"},
        {"bannerAllowed", "0"},
        {"useCase", "2"},
        {"load", "5"},
        {"show", "1"},
        {"isAdLoaded", "0"},  // start-up, after the first scene's set-up
        {"unityAdLoaded", "0"},
        {"touchState", "1"},  // the loading scene's object is constructed
        {"rulesMetaResponce", "NULL"},
        {"rulesExitMetaResponce", "NULL"},
        {"exitImagePath", "NULL"},
        {"adImagePath", "NULL"},
        {"newImagePath", "NULL"},
        {"laodingImages", "1"},
        {"downloadAdImageComplete", "0"},
        {"downloadExitImageComplete", "0"},
        {"downloadThumbImageComplete", "0"},
        {"touchState", "0"},  // the loading screen locks touches
    };
    EXPECT_EQ(log.writes(), expected);
    // No banner is known and none allowed yet: the only message is the launch's banner request.
    EXPECT_EQ(driver.messages(), (std::vector<SentMessage>{{"loadAdMobBanner", ""}}));
    if (previousRun) {
        // The default is true, so only the stored false passes; a deleted key would fail.
        EXPECT_FALSE(easel::Settings::instance().getBoolForKey("firstLoad", true));
        EXPECT_EQ(easel::Settings::instance().getIntegerForKey("HandPointerPosition"), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Launch, StartValues, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterAPreviousRun" : "FreshInstall"; });

// The stored value is an int because a bool could not express a key that was never written.
struct SoundStateCase {
    const char* name;
    int stored;  // -1: never written
    float firstSceneVolume;
};

void PrintTo(const SoundStateCase& c, std::ostream* out) { *out << c.name; }

class FirstScenesSoundState : public ::testing::TestWithParam<SoundStateCase> {};

TEST_P(FirstScenesSoundState, FirstSceneReadsItBeforeItsSetUpAndTheNextSceneAfter) {
    const SoundStateCase& c = GetParam();
    GameDriver driver;
    if (c.stored >= 0) easel::Settings::instance().setBoolForKey("soundState", c.stored == 1);
    // Empties the sound record so that the volumes below come from the launch alone.
    driver.host().sounds()->clear();

    driver.launch();
    // Both sound services of the first scene's object (Animations' member and loadAd's base).
    EXPECT_EQ(driver.volumes(), (std::vector<float>{c.firstSceneVolume, c.firstSceneVolume}));

    // The launch has meanwhile written "soundState" as 1, so the loading scene's two services
    // start at full volume whatever the first scene read.
    driver.advance(1.0);
    EXPECT_EQ(driver.volumes(), (std::vector<float>{c.firstSceneVolume, c.firstSceneVolume, 1.0f, 1.0f}));
}

// A key that was never written reads as off, so a fresh install starts its first scene as silent
// as one that was switched off.
INSTANTIATE_TEST_SUITE_P(Launch, FirstScenesSoundState,
                         ::testing::Values(SoundStateCase{"FreshInstall", -1, 0.0f},
                                           SoundStateCase{"SwitchedOffLastRun", 0, 0.0f},
                                           SoundStateCase{"OnLastRun", 1, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(Launch, CreatesItsOwnViewOnlyWhenTheHostHasNone) {
    GameDriver driver;
    easel::Director& director = easel::Director::instance();
    director.setView(nullptr);
    // Stats and interval are moved away from what the launch sets, so the checks below cannot pass
    // on values left from before.
    director.setDisplayStats(true);
    director.setAnimationInterval(1.0f / 60.0f);

    driver.launch();
    ASSERT_NE(director.getView(), nullptr);
    EXPECT_EQ(director.getView()->getName(), "thisGame");
    EXPECT_FALSE(director.isDisplayStats());
    // The literal is the float nearest to 1/30, so an exact comparison works.
    EXPECT_EQ(director.getAnimationInterval(), 0.033333335f);
    EXPECT_EQ(director.getView()->getDesignResolutionSize().width, 960.0f);
    EXPECT_EQ(director.getView()->getDesignResolutionSize().height, 640.0f);
    EXPECT_EQ(director.getVisibleSize().width, 960.0f);
    EXPECT_EQ(director.getVisibleSize().height, 640.0f);
}

TEST(Launch, ASecondLaunchReusesTheViewAndDoesNotStackTheSearchPaths) {
    game_test::DriverOptions options;
    options.windowPixels = easel::Size(1920.0f, 1080.0f);
    GameDriver driver(options);
    easel::Director& director = easel::Director::instance();
    const easel::View* hostView = director.getView();
    ASSERT_NE(hostView, nullptr);

    driver.launch();
    driver.launch();  // the host re-created its surface
    EXPECT_EQ(director.getView(), hostView);
    // The launch that makes its own view names it "thisGame"; the driver's name shows that the
    // host's view was kept.
    EXPECT_EQ(hostView->getName(), "headless");
    // Stretched: x and y scale separately, so the centre of the design area is the centre of the screen.
    EXPECT_FLOAT_EQ(hostView->getScaleX(), 2.0f);
    // 1920 / 960 is 2 and 1080 / 640 is 1.6875, so the design centre (480, 320) lands on (960,
    // 540).
    EXPECT_FLOAT_EQ(hostView->getScaleY(), 1.6875f);
    const easel::Vec2 centre = hostView->designToScreen(easel::Vec2(480.0f, 320.0f));
    EXPECT_FLOAT_EQ(centre.x, 960.0f);
    EXPECT_FLOAT_EQ(centre.y, 540.0f);

    const std::vector<std::string>& paths = easel::Files::instance().searchPaths();
    const std::vector<std::string> expected = {
        CHALKWICK_COMPILED_ASSETS_DIR, "Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};
    // Each folder must be listed once, in this order, after two launches; appending on every
    // launch would give fourteen entries.
    EXPECT_EQ(paths, expected);
}

TEST(StartHook, EachRunLogsAndReplacesTheApplicationObject) {
    GameDriver driver;
    // Counts afresh from the driver's log on each call, so the totals 1 and 2 show one line per
    // run.
    const auto hookLines = [&driver] {
        return std::count_if(driver.logs().begin(), driver.logs().end(), [](const std::string& line) {
            return line.find("start hook") != std::string::npos;
        });
    };
    chalkwickStartHook();
    AppDelegate* first = chalkwickApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(hookLines(), 1);

    // From here on the first pointer is only compared, not dereferenced, because this run replaces
    // the object behind it.
    chalkwickStartHook();
    AppDelegate* second = chalkwickApplication();
    // The new object exists while the old one is still alive, so the two cannot share an address.
    EXPECT_NE(second, first);
    EXPECT_EQ(hookLines(), 2);

    const SurfaceAttributes surface = second->surfaceAttributes();
    // Gathered into one vector so that a mismatch prints all seven values together.
    EXPECT_EQ((std::vector<int>{surface.redBits, surface.greenBits, surface.blueBits, surface.alphaBits,
                                surface.depthBits, surface.stencilBits, surface.multisamples}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    EXPECT_TRUE(second->applicationDidFinishLaunching());
    EXPECT_EQ(driver.sceneClass(), "Policy");
}

// The hand-over to the main menu: the step at which the loading bar reads 100.
std::optional<double> handOverTime(GameDriver& driver, double timeout) {
    return driver.advanceUntil(
        [&driver] {
            // The bar has to be looked up at each check, since it does not exist until the loading
            // scene is built.
            const easel::ProgressBar* bar = loadingBar(driver);
            return bar != nullptr && bar->getPercent() == 100.0f;
        },
        timeout);
}

TEST(AppLifeCycle, BackgroundDuringTheLoadingScreenFreezesItAndForegroundResumesWhereItStood) {
    std::optional<double> usual;
    {
        // The block ends the undisturbed run before the second driver is built, as both work on
        // the same singletons.
        GameDriver undisturbed;
        undisturbed.launch();
        usual = handOverTime(undisturbed, 10.0);
    }
    ASSERT_TRUE(usual.has_value());

    GameDriver driver;
    driver.launch();
    // Late enough for the bar to exist and early enough for it to be still filling.
    driver.advance(3.0);
    const easel::ProgressBar* bar = loadingBar(driver);
    ASSERT_NE(bar, nullptr);
    const float percent = bar->getPercent();
    const std::uint64_t frames = easel::Director::instance().getFrameCount();
    const std::size_t sounds = driver.sounds().size();
    // A new record started just before the switch, so only writes made by background and
    // foreground would appear in it.
    SettingsWriteLog log(driver.settingsPath());

    driver.host().background();
    // Two seconds pass on the driver's clock while the bar and the frame count must stand still.
    driver.advance(2.0);
    EXPECT_EQ(bar->getPercent(), percent);
    EXPECT_EQ(easel::Director::instance().getFrameCount(), frames) << "a frame ran in the background";
    driver.host().foreground();
    // Background and foreground touch neither sounds nor settings.
    EXPECT_EQ(driver.sounds().size(), sounds);
    EXPECT_TRUE(log.writes().empty());

    driver.step();
    // One step may move the bar by a single frame's worth; catching up on two seconds would make
    // it jump further.
    EXPECT_LE(bar->getPercent() - percent, 1.5f) << "the background time was caught up";
    const std::optional<double> resumed = handOverTime(driver, 10.0);
    ASSERT_TRUE(resumed.has_value());
    // The resumed time includes the seconds already run, so if the usual hand-over comes at T,
    // this one must come at T + 2.0, give or take two frames (about 0.067 s).
    EXPECT_NEAR(*resumed - *usual, 2.0, 2 * kFrame);
}

}  // namespace
