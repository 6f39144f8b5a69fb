// The ad requests and the banner fit: which messages go out, how a layer is squashed for a known
// banner on a given screen, the guards against heights that cannot be divided by or do not fit, and
// the whole path from the host's banner reply to a fitted loading screen.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Menu.h"
#include "services/exitMenu.h"
#include "services/loadAd.h"
#include "shell/Splash.h"
#include "tests/game/support/GameDriver.h"

namespace {

using game_test::GameDriver;
using game_test::SentMessage;

// The tests compare SentMessage values whole, name and parameter text together, so any change to
// the JSON, even a space, fails them.
const SentMessage kBannerRequest{"loadAdMobBanner", R"({"bundleid":"loadADMob"})"};
const SentMessage kShowBanner{"showAd", ""};

class AdLayer : public loadAd {
  public:
    static AdLayer* create() { return easel::makeAutoreleased<AdLayer>(); }
};

// A screen 1000 pixels high: the device scene height is 1000.
game_test::DriverOptions tallScreen() {
    // With a height of 1000 the expected scales can be worked out by hand: a banner of 100 leaves
    // 1 - 100/1000 = 0.9 of the layer.
    game_test::DriverOptions options;
    options.windowPixels = easel::Size(1500.0f, 1000.0f);
    return options;
}

// Writes the three settings the fit reads. Every test that uses it calls it after building its
// GameDriver; keep that order, so that nothing the driver's set-up stores can replace the values
// of the case.
void storeBannerState(bool known, bool allowed, int height) {
    easel::Settings& settings = easel::Settings::instance();
    settings.setBoolForKey("scaleY", known);
    settings.setBoolForKey("bannerAllowed", allowed);
    settings.setIntegerForKey("adData", height);
}

// The first three values after the name go into the settings, the rest are expected results.
// messagesPerCall lists what a single setSceneScale call sends, while the test makes two calls.
struct FitCase {
    const char* name;
    bool known;    // "scaleY"
    bool allowed;  // "bannerAllowed"
    int height;    // "adData"
    std::vector<SentMessage> messagesPerCall;
    float scaleY;
    bool anchoredAtBottom;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of FitCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class BannerFit : public ::testing::TestWithParam<FitCase> {};

// The layer that makes the call and the one that is squashed are different objects, which shows
// that the fit acts on the argument. The second call shows that the scale is set and not
// multiplied into the old one: 0.9 must stay 0.9 and not become 0.81.
TEST_P(BannerFit, SendsAndSquashesAsTheStoredBannerStateSays) {
    const FitCase& c = GetParam();
    GameDriver driver(tallScreen());
    storeBannerState(c.known, c.allowed, c.height);
    easel::RefPtr<AdLayer> layer = AdLayer::create();
    easel::RefPtr<AdLayer> target = AdLayer::create();

    // Grows by one round of messages per call, so a banner request is expected twice: nothing
    // remembers that it was already asked for.
    std::vector<SentMessage> expected;
    for (int call = 0; call < 2; ++call) {
        layer->setSceneScale(target.get());
        expected.insert(expected.end(), c.messagesPerCall.begin(), c.messagesPerCall.end());
    }
    EXPECT_EQ(driver.messages(), expected);
    EXPECT_FLOAT_EQ(target->getScaleY(), c.scaleY);
    EXPECT_EQ(target->getScaleX(), 1.0f);
    // The anchor tells a fitted layer from one left alone even where both have scale 1: a fit
    // moves it to the bottom left corner, otherwise it stays in the centre.
    EXPECT_EQ(target->getAnchorPoint(),
              c.anchoredAtBottom ? easel::Vec2(0.0f, 0.0f) : easel::Vec2(0.5f, 0.5f));
}

// A known banner is shown whether or not banners are allowed; the allowed flag counts only while
// none is known. Height 0 is a real fit, 1 - 0/1000 = 1, so the anchor moves. Height 1000 would
// give scale 0 and hide the layer, and -50 would give 1.05 and stretch it past the screen, so both
// leave scale and anchor as they were, though showAd still goes out.
INSTANTIATE_TEST_SUITE_P(
    Ads, BannerFit,
    ::testing::Values(
        FitCase{"NoBannerYetAllowedRequestsOnEveryCall", false, true, 100, {kBannerRequest}, 1.0f, false},
        FitCase{"NoBannerYetNotAllowedDoesNothing", false, false, 100, {}, 1.0f, false},
        FitCase{"KnownBannerSquashesTowardsTheBottom", true, false, 100, {kShowBanner}, 0.9f, true},
        FitCase{"KnownBannerOfHeightZeroKeepsFullHeight", true, true, 0, {kShowBanner}, 1.0f, true},
        FitCase{"BannerAsTallAsTheScreenIsNotFitted", true, true, 1000, {kShowBanner}, 1.0f, false},
        FitCase{"NegativeBannerHeightIsNotFitted", true, true, -50, {kShowBanner}, 1.0f, false}),
    [](const auto& info) { return info.param.name; });

TEST(BannerFit, LogsTheBannerTheDeviceHeightAndTheScale) {
    GameDriver driver(tallScreen());
    storeBannerState(true, true, 100);
    easel::RefPtr<AdLayer> layer = AdLayer::create();
    layer->setSceneScale(layer.get());
    // The texts are matched as the game writes them, spelling included. The banner height and the
    // scale are printed with six decimals, the scene height as an integer.
    for (const char* line :
         {"ad size form java 100.000000", "device scene height 1000", "scale of scene 0.900000"})
        EXPECT_TRUE(driver.logged(line)) << line;
}

TEST(BannerFit, WithoutAViewThereIsNoHeightToDivideByAndTheLayerStaysWhole) {
    GameDriver driver;
    // Without a view the device scene height reads as 0, which would be the divisor of the fit.
    // The banner is still shown; only the squash is left out.
    easel::Director::instance().setView(nullptr);
    storeBannerState(true, true, 100);
    easel::RefPtr<AdLayer> layer = AdLayer::create();
    layer->setSceneScale(layer.get());
    EXPECT_EQ(layer->getScaleY(), 1.0f);
    EXPECT_TRUE(driver.logged("device scene height 0"));
    EXPECT_EQ(driver.messages(), std::vector<SentMessage>{kShowBanner});
}

// Expected results for one loadBannerAd call with a stored height of 100.
struct LoadBannerCase {
    const char* name;
    bool known;
    bool allowed;
    std::vector<SentMessage> messages;
    float scaleY;
};

void PrintTo(const LoadBannerCase& c, std::ostream* out) { *out << c.name; }

class LoadBannerAd : public ::testing::TestWithParam<LoadBannerCase> {};

// Unlike setSceneScale, loadBannerAd sends the request even when banners are not allowed. Once the
// banner is known it sends no request, only showAd, and squashes the layer to 0.9.
TEST_P(LoadBannerAd, RequestsUntilTheBannerIsKnownThenOnlyFits) {
    const LoadBannerCase& c = GetParam();
    GameDriver driver(tallScreen());
    storeBannerState(c.known, c.allowed, 100);
    easel::RefPtr<AdLayer> layer = AdLayer::create();
    layer->loadBannerAd(layer.get());
    EXPECT_EQ(driver.messages(), c.messages);
    EXPECT_FLOAT_EQ(layer->getScaleY(), c.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Ads, LoadBannerAd,
                         ::testing::Values(
                             LoadBannerCase{
                                 "UnknownRequestsEvenWhenNotAllowed", false, false, {kBannerRequest}, 1.0f},
                             LoadBannerCase{"KnownOnlyFits", true, false, {kShowBanner}, 0.9f}),
                         [](const auto& info) { return info.param.name; });

TEST(Ads, InterstitialRequestCarriesItsBundleId) {
    GameDriver driver;
    easel::RefPtr<AdLayer> layer = AdLayer::create();
    easel::RefPtr<easel::Menu> menu = easel::Menu::create();
    layer->loadInterAd(layer.get(), menu.get());
    EXPECT_EQ(driver.messages(),
              (std::vector<SentMessage>{{"loadAdMobInterstitial", R"({"bundleid":"loadADMob"})"}}));
    // Asking for an interstitial must leave the menu it was given usable.
    EXPECT_TRUE(menu->isEnabled());
}

TEST(Ads, CreatingTheExitHelperFitsTheLayerAndUnlocksTouches) {
    GameDriver driver(tallScreen());
    storeBannerState(true, false, 100);
    // Starts as false so that the true read at the end can only come from creating the helper.
    easel::Settings::instance().setBoolForKey("touchState", false);
    easel::RefPtr<AdLayer> scene = AdLayer::create();
    easel::RefPtr<exitMenu> helper = exitMenu::createExitMenu(nullptr, scene.get());
    ASSERT_TRUE(helper);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
    EXPECT_EQ(scene->getAnchorPoint(), easel::Vec2(0.0f, 0.0f));
    // Only the scene is squashed. The helper keeps its own scale of 1 and gets no children.
    EXPECT_EQ(helper->getScaleY(), 1.0f);
    EXPECT_EQ(helper->getChildrenCount(), 0u);
    EXPECT_TRUE(easel::Settings::instance().getBoolForKey("touchState", false));
}

TEST(Ads, TheHostsBannerReplyUsesTheScreensHeightAndTheNextSceneIsFitted) {
    game_test::DriverOptions options = tallScreen();
    options.bannerHeight = 100;  // the simulated phone answers the launch's request
    GameDriver driver(options);
    driver.launch();
    // The simulated host answers on a tick and not inside the send, so a frame has to pass before
    // the reply's log lines and settings can be checked.
    driver.step();
    EXPECT_TRUE(driver.logged("device scene height 1000"));
    EXPECT_TRUE(driver.logged("scale of scene 0.900000"));
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey("adData"), 100);

    // The loading scene, built after the reply, fits itself in its set-up.
    driver.advance(1.0);
    // The cast gives null when another layer is running, and the assertion after it then ends the
    // test before the pointer is used.
    const auto* splash = dynamic_cast<Splash*>(driver.runningLayer());
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 0.9f);
    EXPECT_EQ(splash->getAnchorPoint(), easel::Vec2(0.0f, 0.0f));
}

}  // namespace
