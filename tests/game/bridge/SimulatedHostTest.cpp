/*
 * Plays the game's side against the simulated phone host: messages go out through the bridge, time
 * passes in ticks, and the tests read the settings, the host's state and the gallery folder. A
 * host receives messages once install() has been called. Replies and the ends of videos and
 * interstitials come with tick(), so a test must tick before it looks for them, while photos are
 * copied during the send itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/MessageBridge.h"
#include "bridge/SettingsKeys.h"
#include "engine/platform/Settings.h"
#include "simhost/SimulatedHost.h"
#include "tests/game/bridge/BridgeTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30.0;
const std::string kHideAd = R"({"calling_method_name":"hideAd"})";

// Replaces any earlier content. The stream is closed on return, so the bytes are on file before
// the next message makes the host copy them.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as no bytes, so a missing copy shows up as a failed
// comparison.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SimulatedHostTest : public bridge_test::BridgeFixture {
  protected:
    void advance(SimulatedHost& host, double seconds) {
        // The small margin absorbs the rounding error of adding up thirtieths, which could
        // otherwise cost one tick too many: 0.9 seconds are 27 ticks and 0.2 seconds are 6.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) host.tick(kFrame);
    }
    easel::Settings& settings() { return easel::Settings::instance(); }
};

TEST_F(SimulatedHostTest, BannerLoadIsAnsweredOnTheNextTickNotInsideTheSend) {
    SimulatedHostConfig config;
    config.bannerHeight = 150;
    SimulatedHost host(config);
    host.install();
    SendMessageWithParams("loadAdMobBanner");
    // Still unset after the send: the answer waits for a tick, so the game is not called back in
    // the middle of its own call.
    EXPECT_FALSE(settings().getBoolForKey(keys::scaleY));

    host.tick(kFrame);
    EXPECT_TRUE(settings().getBoolForKey(keys::scaleY));
    EXPECT_EQ(settings().getIntegerForKey(keys::adData), 150);
    // The reply made the game hide the banner; the host saw that as a message like any other.
    ASSERT_EQ(host.received().size(), 2u);
    // Entry 0 is the load request; the game's hideAd follows during the tick that delivers the
    // reply.
    EXPECT_EQ(host.received()[1], kHideAd);
    EXPECT_FALSE(host.bannerVisible());

    SendMessageWithParams("showAd");
    EXPECT_TRUE(host.bannerVisible());
    SendMessageWithParams("hideAd");
    EXPECT_FALSE(host.bannerVisible());
}

TEST_F(SimulatedHostTest, WithoutABannerTheLoadIsNeverAnswered) {
    SimulatedHost host;
    host.install();
    SendMessageWithParams("loadAdMobBanner", easel::ValueMap{{"bundleid", easel::Value("loadADMob")}});
    // Two seconds are 60 ticks, far more than the single tick an answer takes when there is a
    // banner.
    advance(host, 2.0);
    EXPECT_FALSE(settings().getBoolForKey(keys::scaleY));
    SendMessageWithParams("showAd");
    // With no banner loaded there is nothing to show, yet the host still records the message.
    EXPECT_FALSE(host.bannerVisible());
    EXPECT_EQ(host.received().size(), 2u);
}

TEST_F(SimulatedHostTest, EveryEnvelopeIsLoggedAsItArrives) {
    SimulatedHost host;
    host.install();
    SendMessageWithParams("savePhoto");
    ASSERT_FALSE(lines_.empty());
    EXPECT_EQ(lines_.front(), R"(host: {"calling_method_name":"savePhoto"})");
}

TEST_F(SimulatedHostTest, RewardVideoUnlocksAfterItHasPlayed) {
    SimulatedHostConfig config;
    config.rewardVideoSeconds = 1.0;
    SimulatedHost host(config);
    host.install();
    SendMessageWithParams("callUnityAd10");
    EXPECT_TRUE(host.rewardVideoPlaying());
    // 27 ticks make 0.9 of the video's 1.0 seconds, so the reward must not have arrived yet.
    advance(host, 0.9);
    EXPECT_FALSE(settings().getBoolForKey(keys::video10Viewed));
    // Asking again while it plays does not start a second video or a second reply.
    SendMessageWithParams("callUnityAd10");
    // Brings the total to 1.1 seconds. Had the second request restarted the video, it would run
    // until 1.9 and the key would still be false here.
    advance(host, 0.2);
    EXPECT_TRUE(settings().getBoolForKey(keys::video10Viewed));
    EXPECT_FALSE(host.rewardVideoPlaying());
    EXPECT_EQ(std::count(lines_.begin(), lines_.end(), "returnFromUnity 10"), 1);
}

TEST_F(SimulatedHostTest, InterstitialRequestsShowABriefInterstitial) {
    for (const char* request :
         {"loadAdMobInterstitial", "requestAdMobInterstitial", "loadChartBoostInterstitial"}) {
        SCOPED_TRACE(request);
        SimulatedHostConfig config;
        config.interstitialSeconds = 0.5;
        // Each request gets a host of its own, so an interstitial left from the round before
        // cannot make the check pass.
        SimulatedHost host(config);
        host.install();
        SendMessageWithParams(request);
        EXPECT_TRUE(host.interstitialShowing());
        advance(host, 0.6);
        EXPECT_FALSE(host.interstitialShowing());
    }
}

TEST_F(SimulatedHostTest, SavePhotoCopiesIntoTheGalleryUnderNewNames) {
    SimulatedHost host;
    host.install();
    fs::create_directories(folder_ / "gallery");
    // Takes a likely gallery name in advance, to show that the host looks for a free one and does
    // not overwrite photos of earlier runs.
    writeFile(folder_ / "gallery" / "photo-0001.png", "left by an earlier run");

    writeFile(folder_ / "GalleryImageName.png", "first");
    SendMessageWithParams("savePhoto");
    // Overwrites the same source file with no tick in between, so the first copy can only hold
    // "first" if it was made inside the send.
    writeFile(folder_ / "GalleryImageName.png", "second");
    SendMessageWithParams("savePhoto");

    ASSERT_EQ(host.galleryFiles().size(), 2u);
    EXPECT_NE(host.galleryFiles()[0], host.galleryFiles()[1]);
    EXPECT_EQ(readFile(host.galleryFiles()[0]), "first");
    EXPECT_EQ(readFile(host.galleryFiles()[1]), "second");
    EXPECT_EQ(readFile(folder_ / "gallery" / "photo-0001.png"), "left by an earlier run");
}

TEST_F(SimulatedHostTest, SavePhotoWithoutAPhotoIsLogged) {
    SimulatedHost host;
    host.install();
    SendMessageWithParams("savePhoto");
    EXPECT_TRUE(host.galleryFiles().empty());
    // The gallery folder is not created when there is nothing to copy.
    EXPECT_FALSE(fs::exists(folder_ / "gallery"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("GalleryImageName.png"), std::string::npos);
}

TEST_F(SimulatedHostTest, QueuedRepliesGoThroughTheNativeEntryAsWritten) {
    SimulatedHost host;
    host.install();
    host.queueReply("returnFromUnity", R"({"bundleid":"21"})");
    // Queued text is not checked by the host; it reaches the game's parser as it is. Both replies
    // are delivered in the same tick, and the broken one does not undo the first.
    host.queueReply("returnFromBanner", "{broken");
    EXPECT_FALSE(settings().getBoolForKey(keys::video21Viewed));
    ::testing::internal::CaptureStderr();
    host.tick(kFrame);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(settings().getBoolForKey(keys::video21Viewed));
    EXPECT_NE(printed.find("error: on line 1: "), std::string::npos) << printed;
    EXPECT_FALSE(settings().getBoolForKey(keys::scaleY));
}

TEST_F(SimulatedHostTest, DestroyedHostNoLongerReceives) {
    {
        SimulatedHost host;
        host.install();
    }
    // The host must take itself off the bridge when it is destroyed, or the next send would go
    // through a dangling pointer. The message sent afterwards is still counted by the fixture.
    EXPECT_EQ(MessageBridge::instance().transport(), nullptr);
    SendMessageWithParams("showAd");
    EXPECT_EQ(sent().size(), 1u);
}

}  // namespace
