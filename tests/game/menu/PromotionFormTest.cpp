// The promotion overlay with a promotion address injected (the shipped game has none): a local server
// answers the metadata requests, good, malformed or hostile.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "tests/game/menu/LocalHttpServer.h"
#include "tests/game/menu/MenuTestSupport.h"

namespace {

using game_test::GameDriver;
using namespace menu_test;

constexpr double kPanelSeconds = 0.6;

std::string reply(const std::string& rules, const std::string& exit) {
    return "{\"rulesMetaResponce\": \"" + rules + "\", \"rulesExitMetaResponce\": \"" + exit + "\"}";
}

class PromotionForm : public ::testing::Test {
  protected:
    GameDriver driver{menuOptions()};
    std::unique_ptr<LocalHttpServer> server;
    MainMenu* menu = nullptr;
    mainAd* panel = nullptr;

    void TearDown() override {
        mainAd::setPromotionAddress("");
        easel::Http::instance().shutdown();
    }

    // Seeds the store as the host would after downloading, serves the reply, and starts the menu.
    void start(int status, const std::string& body, bool adImage, bool exitImage) {
        easel::Settings& settings = easel::Settings::instance();
        settings.setStringForKey(keys::rulesMetaResponce, "cached");
        settings.setBoolForKey(keys::downloadAdImageComplete, adImage);
        settings.setStringForKey(keys::adImagePath, "panels/adCard.png");
        settings.setBoolForKey(keys::downloadExitImageComplete, exitImage);
        settings.setStringForKey(keys::exitImagePath, "panels/exitAdCell.png");
        server = std::make_unique<LocalHttpServer>(status, body);
        mainAd::setPromotionAddress(server->url());
        menu = startMenu(driver);
        ASSERT_NE(menu, nullptr);
        panel = menu->getPromotionPanel();
        ASSERT_NE(panel, nullptr);
        waitForReplies();
    }

    // The replies arrive in real time; their callbacks run on the next frame.
    void waitForReplies() {
        easel::Http& http = easel::Http::instance();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.completedCount() < http.pendingCount() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver.step();
    }
};

TEST_F(PromotionForm, AGoodExitReplyBuildsThePromotionPanelWhoseCellsOpenTheirApps) {
    start(200,
          reply("useCase=3|load=7|show=2|ids=com.a.one,com.a.two",
                "<ids>com.x.zero,com.x.one,com.x.two,com.x.three</ids><img>a,b</img>"),
          false, true);
    ASSERT_NE(panel->getExitPanel(), nullptr);
    EXPECT_TRUE(panel->isPromotionForm());
    EXPECT_NE(driver.findNode("exitMenuLand/text/rateus"), nullptr);
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::useCase), 3);
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::show), 2);
    EXPECT_EQ(server->requests(), 2);

    driver.host().back();
    ASSERT_TRUE(panel->isExitOpen());
    driver.advance(kPanelSeconds);
    const std::string expected = panel->getExitLayout() == 0 ? "com.x.one" : "com.x.three";
    ASSERT_TRUE(driver.tapNode("exitMenuLand/text/exitAd_1"));
    EXPECT_TRUE(urlOpened(kStoreDetailsPrefix + expected));
    EXPECT_FALSE(panel->isExitOpen());
}

struct BadReply {
    const char* name;
    int status;
    const char* body;
};

class MalformedExitReply : public PromotionForm, public ::testing::WithParamInterface<BadReply> {};

TEST_P(MalformedExitReply, LeavesTheDefaultExitPanel) {
    start(GetParam().status, GetParam().body, false, true);
    ASSERT_NE(panel->getExitPanel(), nullptr);
    EXPECT_FALSE(panel->isPromotionForm());
    EXPECT_NE(driver.findNode("exitMenu/text/Sprite_1"), nullptr);
    EXPECT_FALSE(panel->isTouchBlocked());
    driver.host().back();
    EXPECT_TRUE(panel->isExitOpen());
}

INSTANTIATE_TEST_SUITE_P(
    PromotionForm, MalformedExitReply,
    ::testing::Values(BadReply{"ServerError", 500,
                               "{\"rulesExitMetaResponce\": \"<ids>a</ids><img>b</img>\"}"},
                      BadReply{"NotJson", 200, "<ids>a</ids><img>b</img>"},
                      BadReply{"JsonArray", 200, "[\"<ids>a</ids>\"]"},
                      BadReply{"NumberInsteadOfText", 200, "{\"rulesExitMetaResponce\": 12}"},
                      BadReply{"NoImageList", 200, "{\"rulesExitMetaResponce\": \"<ids>a,b</ids>\"}"},
                      BadReply{"UnclosedIds", 200, "{\"rulesExitMetaResponce\": \"<ids>a,b<img>x</img>\"}"},
                      BadReply{"EmptyBody", 200, ""}),
    [](const auto& info) { return info.param.name; });

struct AdCardCase {
    const char* name;
    const char* ids;
    const char* opened;  // "" = nothing may be opened
};

class AdCardApp : public PromotionForm, public ::testing::WithParamInterface<AdCardCase> {};

TEST_P(AdCardApp, OnlyACheckedAppIdReachesTheStore) {
    start(200, reply(std::string("useCase=1|ids=") + GetParam().ids, ""), true, false);
    EXPECT_TRUE(flag(keys::isAdShowing)) << "the ad card came in over the menu";
    driver.advance(kPanelSeconds);
    easel::UrlOpener::instance().clearOpenedUrls();

    ASSERT_TRUE(driver.tapNode("mainAd/ad"));
    driver.advance(kPanelSeconds);
    EXPECT_FALSE(flag(keys::isAdShowing, true));
    const std::vector<std::string> urls = easel::UrlOpener::instance().openedUrls();
    if (*GetParam().opened == '\0')
        EXPECT_TRUE(urls.empty()) << urls.front();
    else
        EXPECT_EQ(urls, std::vector<std::string>{GetParam().opened});
}

INSTANTIATE_TEST_SUITE_P(
    PromotionForm, AdCardApp,
    ::testing::Values(AdCardCase{"Good", "com.good_app.x9", "market://details?id=com.good_app.x9"},
                      AdCardCase{"QueryInjection", "com.a&id=evil", ""},
                      AdCardCase{"OtherScheme", "x:\\\\/\\\\/evil", ""}, AdCardCase{"Spaces", "com.a b", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
