/*
 * Passes replies from the phone host to the game's native entry as JSON text and checks what each
 * one leaves behind: changed settings, messages sent back and log lines. The fixture first stores
 * known settings, then compares a snapshot taken before the reply with one taken after it, so a
 * key that changes unexpectedly fails a test just as a missing one does. The cases run from valid
 * video and banner replies, through well-formed ones that must be ignored, to text the parser
 * rejects, whose error goes to stderr and not to the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/DeviceMetrics.h"
#include "bridge/NativeEntry.h"
#include "bridge/SettingsKeys.h"
#include "engine/platform/Settings.h"
#include "tests/game/bridge/BridgeTestSupport.h"

namespace {

using bridge_test::changedKeys;
using bridge_test::SettingsSnapshot;
using bridge_test::snapshotSettings;

// Both arguments are pasted in unescaped. The parameters must therefore be JSON text already: "10"
// becomes a number, while a string needs its own quotes. This lets the tests build wrong types and
// broken replies too.
std::string reply(const std::string& name, const std::string& params) {
    return R"({"calling_method_name":")" + name + R"(","calling_method_params":)" + params + "}";
}

// Puts the id in quotes, so it always arrives as a JSON string. A test that needs a number or
// another type has to call reply() itself.
std::string unityReply(const std::string& bundleId) {
    return reply("returnFromUnity", R"({"bundleid":")" + bundleId + R"("})");
}

class ReplyTest : public bridge_test::BridgeFixture {
  protected:
    // The base set-up runs first and the log is cleared last, so that the exact comparisons of
    // lines_ see only what the reply itself logged.
    void SetUp() override {
        BridgeFixture::SetUp();
        // Values a launch leaves, so that a reply clearing a flag or setting it to its old value shows.
        easel::Settings& settings = easel::Settings::instance();
        settings.setBoolForKey(keys::unityAdLoaded, true);
        settings.setBoolForKey(keys::scaleY, false);
        // A reply that stores the value already there leaves no trace in the comparison. A test
        // that expects height 0 must therefore store another height first.
        settings.setIntegerForKey(keys::adData, 0);
        lines_.clear();
    }

    // Runs one reply through the native entry and returns the keys it changed.
    SettingsSnapshot changesOf(const std::string& json) {
        // The handler does all its work before it returns, so the second snapshot can be taken at
        // once. A reply put off to a later frame would look here as if it had changed nothing.
        const SettingsSnapshot before = snapshotSettings();
        CPPNativeCallHandler(json);
        return changedKeys(before, snapshotSettings());
    }
};

// The logged number is kept apart from the id because the two can differ: "12abc" is logged as 12.
struct UnityCase {
    std::string bundleId;
    SettingsSnapshot changes;
    int logged;  // n of the "returnFromUnity %d" line
};

// Quoted, so " 21" and "12abc" read as they are sent.
void PrintTo(const UnityCase& c, std::ostream* out) { *out << "bundleid \"" << c.bundleId << '"'; }

// ReplyTest already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class UnityReplyTest : public ReplyTest, public ::testing::WithParamInterface<UnityCase> {};

TEST_P(UnityReplyTest, SetsOnlyTheKeyOfItsBundleId) {
    const UnityCase& c = GetParam();
    EXPECT_EQ(changesOf(unityReply(c.bundleId)), c.changes);
    // The line is logged even for ids that change no setting, and it must be the only one.
    EXPECT_EQ(lines_, std::vector<std::string>{"returnFromUnity " + std::to_string(c.logged)});
    EXPECT_TRUE(sent().empty());
}

// The id is read like a C integer: leading space is skipped, reading stops at the first character
// that is not a digit, and a number too large is held at 2147483647. Ids 14, 9 and -10 convert
// well but belong to no key, so they are logged and change nothing, while 5 clears unityAdLoaded.
std::vector<UnityCase> unityCases() {
    std::vector<UnityCase> cases = {
        // "0" sets a flag that the fixture already set: nothing visibly changes, so clear it first below.
        {"5", {{"unityAdLoaded", "bool:false"}}, 5},
        {"14", {}, 14},
        {"9", {}, 9},
        {"-10", {}, -10},
        {"99999999999", {}, 2147483647},
        {"12abc", {{"video12Viewed", "bool:true"}}, 12},
        {" 21", {{"video21Viewed", "bool:true"}}, 21},
    };
    // The ids that have a key of their own. For 21 this adds a case that expects video21Viewed to
    // become true and 21 to be logged.
    for (int n : {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}) {
        const std::string key = "video" + std::to_string(n) + "Viewed";
        cases.push_back({std::to_string(n), {{key, "bool:true"}}, n});
    }
    return cases;
}

// The cases are left numbered because ids such as " 21" or "-10" are not valid test names; PrintTo
// shows the id instead.
INSTANTIATE_TEST_SUITE_P(BundleIds, UnityReplyTest, ::testing::ValuesIn(unityCases()));

// Text without leading digits, such as "x", converts to 0 and so acts exactly like the id "0".
TEST_F(ReplyTest, UnityZeroAndNonNumericBundleIdsMarkTheVideoLoaded) {
    for (const std::string bundleId : {"0", "x", ""}) {
        SCOPED_TRACE(bundleId);
        // Cleared in each round, because the round before left it true and setting it again would
        // not show as a change.
        easel::Settings::instance().setBoolForKey(keys::unityAdLoaded, false);
        EXPECT_EQ(changesOf(unityReply(bundleId)), (SettingsSnapshot{{"unityAdLoaded", "bool:true"}}));
    }
}

TEST_F(ReplyTest, UnityIntegerBundleIdIsTakenAsTheNumber) {
    EXPECT_EQ(changesOf(reply("returnFromUnity", R"({"bundleid":12})")),
              (SettingsSnapshot{{"video12Viewed", "bool:true"}}));
}

// The fixture's scene height is 640, so the scale is 1 - 150/640 = 0.765625. The log is compared
// whole and in order.
TEST_F(ReplyTest, BannerReplyStoresTheHeightAndHidesTheAd) {
    EXPECT_EQ(changesOf(reply("returnFromBanner", R"({"bundleid":"150"})")),
              (SettingsSnapshot{{"adData", "int:150"}, {"scaleY", "bool:true"}}));
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
    EXPECT_EQ(lines_, (std::vector<std::string>{"in helper", "ad size form java 150.000000",
                                                "device scene height 640", "scale of scene 0.765625",
                                                "breaked here"}));
}

TEST_F(ReplyTest, BannerScaleUsesTheDeviceSceneHeight) {
    // Replaces the height the scale is worked out from: 1 - 100/1000 = 0.9, where the fixture's
    // 640 would give 0.84375.
    DeviceMetrics::setSceneHeightSource([] { return 1000; });
    CPPNativeCallHandler(reply("returnFromBanner", R"({"bundleid":"100"})"));
    EXPECT_EQ(lines_, (std::vector<std::string>{"in helper", "ad size form java 100.000000",
                                                "device scene height 1000", "scale of scene 0.900000",
                                                "breaked here"}));
}

// A scene height of 0 cannot be divided by, so the scale line is dropped and one warning takes its
// place. The rest of the reply still counts: the height is stored, the banner is marked as known
// and one message goes out.
TEST_F(ReplyTest, BannerWithZeroSceneHeightStoresButReportsNoScale) {
    DeviceMetrics::setSceneHeightSource([] { return 0; });
    EXPECT_EQ(changesOf(reply("returnFromBanner", R"({"bundleid":"150"})")),
              (SettingsSnapshot{{"adData", "int:150"}, {"scaleY", "bool:true"}}));
    for (const std::string& line : lines_) EXPECT_EQ(line.find("scale of scene"), std::string::npos) << line;
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ReplyTest, BannerWithNonNumericBundleIdStoresHeightZero) {
    // Without this the stored height would already be 0 and the write would not show. It also
    // proves that an unreadable height replaces the old one.
    easel::Settings::instance().setIntegerForKey(keys::adData, 50);
    EXPECT_EQ(changesOf(reply("returnFromBanner", R"({"bundleid":"tall"})")),
              (SettingsSnapshot{{"adData", "int:0"}, {"scaleY", "bool:true"}}));
}

// Replies that must change nothing and send nothing; what they log is checked per case.
struct IgnoredCase {
    // The label becomes the test's name, so it may hold only letters and digits.
    const char* label;
    std::string json;
    std::vector<std::string> lines;
    bool warns;
};

void PrintTo(const IgnoredCase& c, std::ostream* out) { *out << c.label; }

class IgnoredReplyTest : public ReplyTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredReplyTest, ChangesNothing) {
    const IgnoredCase& c = GetParam();
    EXPECT_EQ(changesOf(c.json), SettingsSnapshot{});
    EXPECT_TRUE(sent().empty());
    // Compares only whether there was a warning, not how many there were or what they said.
    EXPECT_EQ(!warnings_.empty(), c.warns);
    // Warnings explain a mended fault; the table names only the game's own lines.
    std::vector<std::string> gameLines;
    // Warnings also appear in lines_, so each line that matches a warning's text is left out here.
    for (const std::string& line : lines_)
        if (std::find(warnings_.begin(), warnings_.end(), line) == warnings_.end()) gameLines.push_back(line);
    EXPECT_EQ(gameLines, c.lines);
}

// A missing value is ignored silently, while one of the wrong type also causes a warning; a
// top-level array is the exception and is dropped without one. The line "in helper" appears for
// banner replies and unknown names, but not for returnFromUnity or when no usable name was given.
INSTANTIATE_TEST_SUITE_P(
    Replies, IgnoredReplyTest,
    ::testing::Values(
        IgnoredCase{
            "BannerWithoutParams", R"({"calling_method_name":"returnFromBanner"})", {"in helper"}, false},
        IgnoredCase{
            "BannerWithoutBundleId", reply("returnFromBanner", R"({"other":"1"})"), {"in helper"}, false},
        IgnoredCase{"BannerParamsArray", reply("returnFromBanner", R"(["150"])"), {"in helper"}, true},
        IgnoredCase{"BannerParamsString", reply("returnFromBanner", R"("150")"), {"in helper"}, true},
        IgnoredCase{
            "BannerBundleIdBool", reply("returnFromBanner", R"({"bundleid":true})"), {"in helper"}, true},
        IgnoredCase{
            "BannerBundleIdReal", reply("returnFromBanner", R"({"bundleid":1.5})"), {"in helper"}, true},
        IgnoredCase{
            "BannerBundleIdNull", reply("returnFromBanner", R"({"bundleid":null})"), {"in helper"}, true},
        IgnoredCase{"UnityWithoutParams", R"({"calling_method_name":"returnFromUnity"})", {}, false},
        IgnoredCase{"UnityParamsNumber", reply("returnFromUnity", "10"), {}, true},
        IgnoredCase{"UnityBundleIdObject", reply("returnFromUnity", R"({"bundleid":{"n":"10"}})"), {}, true},
        IgnoredCase{"UnknownName", reply("somethingElse", R"({"bundleid":"10"})"), {"in helper"}, false},
        IgnoredCase{"NoName", R"({"calling_method_params":{"bundleid":"10"}})", {}, false},
        IgnoredCase{"EmptyName", reply("", R"({"bundleid":"10"})"), {}, false},
        IgnoredCase{"NameNotAString",
                    R"({"calling_method_name":10,"calling_method_params":{"bundleid":"10"}})",
                    {},
                    true},
        IgnoredCase{"TopLevelArray", R"([{"calling_method_name":"returnFromUnity"}])", {}, false}),
    [](const ::testing::TestParamInfo<IgnoredCase>& info) { return std::string(info.param.label); });

// stderrText is the whole expected output, with the parser's line number and the final newline.
struct MalformedCase {
    const char* label;
    std::string json;
    std::string stderrText;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.label; }

class MalformedReplyTest : public ReplyTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedReplyTest, PrintsTheParserErrorAndChangesNothing) {
    const MalformedCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    // Only this call runs while stderr is captured, so the text compared below is what the reply
    // alone printed.
    const SettingsSnapshot changes = changesOf(c.json);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, c.stderrText);
    EXPECT_EQ(changes, SettingsSnapshot{});
    EXPECT_TRUE(lines_.empty());
    EXPECT_TRUE(sent().empty());
}

// The doubled backslash in EscapedNul puts the escape sequence itself into the JSON, not a zero
// byte. TrailingGarbage follows a complete, valid reply with one extra character: the whole text
// is refused and video 10 stays unmarked.
INSTANTIATE_TEST_SUITE_P(
    Json, MalformedReplyTest,
    ::testing::Values(MalformedCase{"Unclosed", "{",
                                    "error: on line 1: string or '}' expected near end of file\n"},
                      MalformedCase{"Empty", "", "error: on line 1: '[' or '{' expected near end of file\n"},
                      MalformedCase{"ErrorOnThirdLine", "{\n\"calling_method_name\":\n}",
                                    "error: on line 3: unexpected token near '}'\n"},
                      MalformedCase{"InvalidUtf8", "{\"calling_method_name\":\"\xff\"}",
                                    "error: on line 1: unable to decode byte 0xff near '\"'\n"},
                      MalformedCase{"EscapedNul", reply("returnFromUnity\\u0000", R"({"bundleid":"10"})"),
                                    "error: on line 1: \\u0000 is not allowed without JSON_ALLOW_NUL\n"},
                      MalformedCase{"TrailingGarbage", unityReply("10") + "x",
                                    "error: on line 1: end of file expected near 'x'\n"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.label); });

TEST_F(ReplyTest, SurvivesHugeAndDeeplyNestedInput) {
    // A megabyte-long bundle id still converts by its digits.
    EXPECT_EQ(changesOf(unityReply("11" + std::string(1 << 20, 'z'))),
              (SettingsSnapshot{{"video11Viewed", "bool:true"}}));
    // Nesting beyond the parser's limit is a parse error, not a stack overflow.
    ::testing::internal::CaptureStderr();
    // The brackets are balanced, so depth is the only thing the parser can object to.
    const SettingsSnapshot changes =
        changesOf(reply("returnFromUnity", std::string(100000, '[') + std::string(100000, ']')));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the parser's own wording open.
    EXPECT_EQ(printed.rfind("error: on line 1: ", 0), 0u) << printed;
    EXPECT_EQ(changes, SettingsSnapshot{});
}

}  // namespace
