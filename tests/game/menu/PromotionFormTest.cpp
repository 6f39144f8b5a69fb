// The promotion overlay with a promotion address injected (the shipped game has none): a local server
// answers the metadata requests, good, malformed or hostile, and the "downloaded" sheets are PNGs
// written into the test's writable folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <thread>

#include "engine/base/RefPtr.h"
#include "engine/net/Http.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/game/menu/LocalHttpServer.h"
#include "tests/game/menu/MenuTestSupport.h"

namespace easel {
// Lives in Rect's own namespace because GoogleTest finds PrintTo by argument-dependent lookup. A
// failed rectangle comparison then prints as origin and size.
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << " x "
         << rect.size.height << ")";
}
}  // namespace easel

namespace {

using game_test::GameDriver;
using namespace menu_test;

constexpr double kPanelSeconds = 0.6;
constexpr float kThumbSheetPixels = 240.0f;  // four 120 x 120 frames
constexpr float kExitSheetPixels = 400.0f;   // four 200 x 200 cells

// Pastes both texts into the JSON without escaping them. A quote in an argument would end the
// string early, and a backslash is read by the JSON parser as the start of an escape.
std::string reply(const std::string& rules, const std::string& exit) {
    return "{\"rulesMetaResponce\": \"" + rules + "\", \"rulesExitMetaResponce\": \"" + exit + "\"}";
}

// Tests call start() first, which leaves server, menu and panel set. The members go in reverse
// order after TearDown, so the HTTP client is shut down while the server still exists, and the
// driver goes last.
class PromotionForm : public ::testing::Test {
  protected:
    GameDriver driver{menuOptions()};
    std::unique_ptr<LocalHttpServer> server;
    MainMenu* menu = nullptr;
    mainAd* panel = nullptr;

    void TearDown() override {
        // The address is static, so it has to be cleared or the next test's menu would start with
        // the address of a server that is gone.
        mainAd::setPromotionAddress("");
        easel::Http::instance().shutdown();
    }

    // A square sheet of one colour where the host would have downloaded it; its full path.
    std::string writeSheet(const char* name, float pixels) {
        easel::ImagePixels image;
        image.width = static_cast<int>(pixels);
        image.height = image.width;
        // Four bytes a pixel, all 200: the 240 pixel sheet takes 240 x 240 x 4 = 230400 bytes.
        // With one colour throughout, the picture cannot tell frames apart, so the tests compare
        // texture rectangles instead.
        image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), 200);
        const std::string path = (driver.stateFolder() / name).string();
        EXPECT_TRUE(easel::writePngAtomically(path, image)) << path;
        return path;
    }

    // Seeds the store as the host would after downloading, serves the reply, and starts the menu.
    void start(int status, const std::string& body, bool adImage, bool exitImage, bool thumbImage = false) {
        easel::Settings& settings = easel::Settings::instance();
        settings.setStringForKey(keys::rulesMetaResponce, "cached");
        settings.setBoolForKey(keys::downloadAdImageComplete, adImage);
        // A shipped asset given by relative path, while the two sheets below are written by the
        // test and given by full path.
        settings.setStringForKey(keys::adImagePath, "panels/adCard.png");
        settings.setBoolForKey(keys::downloadExitImageComplete, exitImage);
        // Both sheets are written whatever the arguments say. Only the "complete" flags differ, so
        // a slot left off is off because of its flag and not because its file is absent.
        settings.setStringForKey(keys::exitImagePath, writeSheet("exitSheet.png", kExitSheetPixels));
        settings.setBoolForKey(keys::downloadThumbImageComplete, thumbImage);
        settings.setStringForKey(keys::newImagePath, writeSheet("thumbSheet.png", kThumbSheetPixels));
        // The order matters: the address comes from the running server, and it must be set before
        // the menu starts and sends its requests.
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
        // Falls straight through when nothing is waiting, so the requests must already have been
        // sent by startMenu. The 10 second limit keeps a lost reply from hanging the run; running
        // out reports nothing here and leaves the failure to the test's own checks.
        while (http.completedCount() < http.pendingCount() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver.step();
    }
};

TEST_F(PromotionForm, AGoodExitReplyBuildsThePromotionPanelWhoseCellsOpenTheirApps) {
    // The server gets a single body, so this text answers both requests counted below, and it
    // carries the rules for the ad as well as those for the exit panel.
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
    // The id shown is number layout x 2 + cell. Cell 1 is therefore id 1 in layout 0 and id 3 in
    // layout 1, and the layout is drawn at random when the panel opens.
    const std::string expected = panel->getExitLayout() == 0 ? "com.x.one" : "com.x.three";
    ASSERT_TRUE(driver.tapNode("exitMenuLand/text/exitAd_1"));
    EXPECT_TRUE(urlOpened(kStoreDetailsPrefix + expected));
    EXPECT_FALSE(panel->isExitOpen());
}

// Null both when the path leads nowhere and when the node there is not a sprite, so callers check
// the result.
easel::Sprite* spriteAt(const GameDriver& driver, const std::string& path) {
    return dynamic_cast<easel::Sprite*>(driver.findNode(path));
}

// Moves in whole frames and stops on the first one at or after the given time. It does nothing if
// that time has already passed.
void advanceTo(GameDriver& driver, double time) {
    while (driver.time() < time) driver.step();
}

TEST_F(PromotionForm, TheThumbnailTurnsItsFourFramesEvery0_7Seconds) {
    start(200, reply("useCase=1|ids=com.a.one,com.a.two", ""), false, false, true);
    // Keeps a reference of its own, because the thumbnail is a child of the overlay that is
    // removed further down and is still inspected after that.
    easel::RefPtr<easel::Sprite> thumb(spriteAt(driver, "mainAd/newImg"));
    ASSERT_TRUE(thumb);
    ASSERT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->getContentSize(), easel::Size(120, 120)) << "the thumbnail is one frame big";

    // Frames in reading order, rectangles in image pixels from the sheet's top-left corner.
    const easel::Rect frames[] = {
        {0, 0, 120, 120}, {120, 0, 120, 120}, {0, 120, 120, 120}, {120, 120, 120, 120}};
    // The last row shows the wrap: 2.8 s is four turns of 0.7 s, which leads back to frame 0.
    const struct {
        double seconds;
        int frame;
    } cases[] = {{0.0, 0}, {0.7, 1}, {1.4, 2}, {2.1, 3}, {2.8, 0}};
    // The reply lands on the frame that ended at `start` or on the one before (the local server is
    // quick), and a schedule counts from the next frame: each turn is looked for between two frames
    // early and one frame late.
    const double start = driver.time();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        if (c.seconds > 0.0) {
            // The half frame keeps the target away from a frame boundary, where rounding could
            // decide the step. 0.7 s is 21 frames, so 18.5 stops on frame 19, two early. Below,
            // 21.5 stops on frame 22, one late.
            advanceTo(driver, start + c.seconds - 2.5 * kFrame);
            // Adding 3 modulo 4 gives the frame before: 0 for frame 1, and 3 for frame 0 after the
            // wrap.
            EXPECT_EQ(thumb->getTextureRect(), frames[(c.frame + 3) % 4]) << "turned early";
        }
        advanceTo(driver, start + c.seconds + 0.5 * kFrame);
        EXPECT_EQ(thumb->getTextureRect(), frames[c.frame]);
    }

    // The turning belongs to the overlay: once it is gone the thumbnail stays as it is.
    panel->removeFromParent();
    EXPECT_FALSE(thumb->isScheduled(mainAd::kThumbFramesKey));
    const easel::Rect last = thumb->getTextureRect();
    // Long enough for two more turns of 0.7 s, had the schedule survived.
    driver.advance(1.5);
    EXPECT_EQ(thumb->getTextureRect(), last);
}

TEST_F(PromotionForm, ExitCellsShowTheirQuarterOfTheSheetByLayout) {
    start(
        200,
        reply("useCase=1|ids=com.a.one", "<ids>com.x.zero,com.x.one,com.x.two,com.x.three</ids><img>a</img>"),
        false, true);
    ASSERT_TRUE(panel->isPromotionForm());
    // Looked up once and watched through every opening: a new layout changes the part of the sheet
    // these sprites show, not the sprites themselves.
    easel::Sprite* cells[2] = {spriteAt(driver, "exitMenuLand/text/exitAd_0"),
                               spriteAt(driver, "exitMenuLand/text/exitAd_1")};
    ASSERT_NE(cells[0], nullptr);
    ASSERT_NE(cells[1], nullptr);
    EXPECT_EQ(cells[0]->getTextureRect(), easel::Rect(0, 0, 200, 200)) << "layout 0 before the first opening";
    EXPECT_EQ(cells[1]->getTextureRect(), easel::Rect(200, 0, 200, 200));

    // Indexed by layout, then cell. The layout picks the row of the sheet and the cell the column,
    // so layout 1 with cell 0 starts at x 0, y 200.
    const easel::Rect byLayout[2][2] = {{{0, 0, 200, 200}, {200, 0, 200, 200}},
                                        {{0, 200, 200, 200}, {200, 200, 200, 200}}};
    // The layout is drawn at random on each opening: open and close until both have shown.
    std::srand(5);
    bool seen[2] = {false, false};
    // The bound ends the loop even if one layout never comes up, and the check after it then
    // fails.
    for (int opening = 0; opening < 40 && !(seen[0] && seen[1]); ++opening) {
        driver.host().back();
        ASSERT_TRUE(panel->isExitOpen());
        const int layout = panel->getExitLayout();
        // Must come before the next line, which uses the layout as an index into an array of two.
        ASSERT_TRUE(layout == 0 || layout == 1) << layout;
        seen[layout] = true;
        SCOPED_TRACE(layout);
        for (int cell = 0; cell < 2; ++cell) {
            EXPECT_EQ(cells[cell]->getTextureRect(), byLayout[layout][cell]) << "cell " << cell;
            EXPECT_EQ(cells[cell]->getContentSize(), easel::Size(200, 200));
        }
        EXPECT_EQ(panel->exitCellAppId(0), layout == 0 ? "com.x.zero" : "com.x.two");
        driver.advance(kPanelSeconds);
        // The same key that opened the panel closes it. The waits before and after let each
        // movement finish, so the next press is not made in the middle of one.
        driver.host().back();
        ASSERT_FALSE(panel->isExitOpen());
        driver.advance(kPanelSeconds);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

struct BadReply {
    const char* name;
    int status;
    const char* body;
};

void PrintTo(const BadReply& c, std::ostream* out) { *out << c.name; }

class MalformedExitReply : public PromotionForm, public ::testing::WithParamInterface<BadReply> {};

TEST_P(MalformedExitReply, LeavesTheDefaultExitPanel) {
    // The exit sheet is marked as downloaded, so the reply is the only thing that can keep the
    // promotion panel from being built.
    start(GetParam().status, GetParam().body, false, true);
    ASSERT_NE(panel->getExitPanel(), nullptr);
    EXPECT_FALSE(panel->isPromotionForm());
    // The default panel sits under "exitMenu" and the promotion one under "exitMenuLand", so this
    // path shows which of the two was built.
    EXPECT_NE(driver.findNode("exitMenu/text/Sprite_1"), nullptr);
    EXPECT_FALSE(panel->isTouchBlocked());
    driver.host().back();
    EXPECT_TRUE(panel->isExitOpen());
}

// Each row spoils one thing. ServerError has a well-formed body, so only its status counts against
// it. NotJson holds usable lists without the JSON around them. UnclosedIds has a complete image
// list but no end to its ids.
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

// Every promotion slot and exit cell is a way out of the game: with the gate on, each asks a grown-up
// first and opens its store page only when the task is done.
struct GatedSlotCase {
    const char* name;
    // These three go to start() as they are. Each row switches on just the image its slot needs.
    bool adImage;
    bool exitImage;
    bool thumbImage;
    std::function<void(GameDriver&)> tap;
};

void PrintTo(const GatedSlotCase& c, std::ostream* out) { *out << c.name; }

// Needs a menu with no gate or dialog open, since the back key would close that first.
void openExitPanel(GameDriver& driver) {
    driver.host().back();
    driver.advance(0.6);
}

class GatedSlot : public PromotionForm, public ::testing::WithParamInterface<GatedSlotCase> {};

TEST_P(GatedSlot, OpensNothingUntilAGrownUpHasDoneTheTask) {
    const GatedSlotCase& c = GetParam();
    // Stored before start(), so the gate is already on when the menu and its overlay are created.
    easel::Settings::instance().setBoolForKey(keys::parentalGate, true);
    start(200,
          reply("useCase=1|ids=com.a.one,com.a.two",
                "<ids>com.x.zero,com.x.one,com.x.two,com.x.three</ids><img>a,b</img>"),
          c.adImage, c.exitImage, c.thumbImage);
    // Runs past kBuildBlockSeconds as well as the panel time, so the tap below does not come while
    // the overlay is still holding touches back.
    driver.advance(kPanelSeconds + mainAd::kBuildBlockSeconds);
    easel::UrlOpener::instance().clearOpenedUrls();

    c.tap(driver);
    driver.advance(kPanelSeconds);
    EXPECT_TRUE(easel::UrlOpener::instance().openedUrls().empty());
    const ParentalGate* gate = ParentalGate::openGate(driver.runningLayer());
    ASSERT_NE(gate, nullptr);
    // Kept as a string because solving the task makes the gate go, and its pointer must not be
    // used afterwards.
    const std::string address = gate->getAddress();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The full id is left open because the exit cell's app depends on the random layout.
    EXPECT_EQ(address.rfind(kStoreDetailsPrefix, 0), 0u) << address;

    solveParentalGate(driver);
    EXPECT_EQ(easel::UrlOpener::instance().openedUrls(), std::vector<std::string>{address});
}

INSTANTIATE_TEST_SUITE_P(
    PromotionForm, GatedSlot,
    ::testing::Values(GatedSlotCase{"AdCard", true, false, false,
                                    [](GameDriver& driver) { ASSERT_TRUE(driver.tapNode("mainAd/ad")); }},
                      GatedSlotCase{"Thumbnail", false, false, true,
                                    [](GameDriver& driver) { ASSERT_TRUE(driver.tapNode("mainAd/newImg")); }},
                      GatedSlotCase{"RateUs", false, true, false,
                                    [](GameDriver& driver) {
                                        openExitPanel(driver);
                                        ASSERT_TRUE(driver.tapNode("exitMenuLand/text/rateus"));
                                    }},
                      GatedSlotCase{"ExitCell", false, true, false,
                                    [](GameDriver& driver) {
                                        openExitPanel(driver);
                                        ASSERT_TRUE(driver.tapNode("exitMenuLand/text/exitAd_0"));
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdCardCase {
    const char* name;
    const char* ids;
    const char* opened;  // "" = nothing may be opened
};

void PrintTo(const AdCardCase& c, std::ostream* out) { *out << c.name; }

class AdCardApp : public PromotionForm, public ::testing::WithParamInterface<AdCardCase> {};

TEST_P(AdCardApp, OnlyACheckedAppIdReachesTheStore) {
    start(200, reply(std::string("useCase=1|ids=") + GetParam().ids, ""), true, false);
    EXPECT_TRUE(flag(keys::isAdShowing)) << "the ad card came in over the menu";
    driver.advance(kPanelSeconds);
    // Empties the list so that the check below sees only what the tap on the card opens.
    easel::UrlOpener::instance().clearOpenedUrls();

    ASSERT_TRUE(driver.tapNode("mainAd/ad"));
    driver.advance(kPanelSeconds);
    // The fallback is true, so false here means the overlay has stored it: a key that was never
    // written would fail this check.
    EXPECT_FALSE(flag(keys::isAdShowing, true));
    const std::vector<std::string> urls = easel::UrlOpener::instance().openedUrls();
    if (*GetParam().opened == '\0')
        EXPECT_TRUE(urls.empty()) << urls.front();
    else
        EXPECT_EQ(urls, std::vector<std::string>{GetParam().opened});
}

// Good shows that an underscore and a digit are allowed. Pasted in unchecked, QueryInjection would
// give the store address a second id parameter. In OtherScheme the C++ literal leaves doubled
// backslashes, which the JSON parser turns into single ones, so the id arrives as x:\/\/evil.
INSTANTIATE_TEST_SUITE_P(
    PromotionForm, AdCardApp,
    ::testing::Values(AdCardCase{"Good", "com.good_app.x9", "market://details?id=com.good_app.x9"},
                      AdCardCase{"QueryInjection", "com.a&id=evil", ""},
                      AdCardCase{"OtherScheme", "x:\\\\/\\\\/evil", ""}, AdCardCase{"Spaces", "com.a b", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
