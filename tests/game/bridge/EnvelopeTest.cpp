/*
 * Checks the outgoing half of the bridge, from a Value tree to the JSON text a transport receives.
 * The table-driven tests call buildEnvelope directly and compare whole strings, so key order,
 * spacing and escapes all count. The SendTest cases go through SendMessageWithParams instead and
 * compare two records of the same traffic: what the installed transport was given and what
 * MessageBridge keeps in its own list of sent messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BridgeTransport.h"
#include "bridge/Envelope.h"
#include "bridge/MessageBridge.h"
#include "tests/game/bridge/BridgeTestSupport.h"

namespace {

using easel::Value;
using easel::ValueMap;
using easel::ValueVector;

struct EnvelopeCase {
    const char* label;
    std::string name;
    // Tells "no params" from "empty params": false passes a null pointer and the params key is
    // absent, true with an empty map must still produce "calling_method_params":{}.
    bool hasParams;
    ValueMap params;
    std::string expected;
};

void PrintTo(const EnvelopeCase& c, std::ostream* out) { *out << c.label; }

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, BuildsCompactAsciiEnvelope) {
    const EnvelopeCase& c = GetParam();
    EXPECT_EQ(buildEnvelope(c.name, c.hasParams ? &c.params : nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Conversion, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{"NoParams", "showAd", false, {}, R"({"calling_method_name":"showAd"})"},
        EnvelopeCase{
            "BundleId",
            "loadAdMobBanner",
            true,
            {{"bundleid", Value("loadADMob")}},
            R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})"},
        EnvelopeCase{
            "EmptyMapStillSent", "x", true, {}, R"({"calling_method_name":"x","calling_method_params":{}})"},
        EnvelopeCase{"NumbersBoolsAndNullDropped",
                     "x",
                     true,
                     {{"bundleid", Value("7")},
                      {"count", Value(5)},
                      {"ratio", Value(1.5)},
                      {"flag", Value(true)},
                      {"nothing", Value()}},
                     R"({"calling_method_name":"x","calling_method_params":{"bundleid":"7"}})"},
        EnvelopeCase{"NestedMapAndArray",
                     "x",
                     true,
                     {{"list", Value(ValueVector{Value("a"), Value(1), Value(ValueMap{{"k", Value("v")}})})},
                      {"map", Value(ValueMap{{"in", Value("x")}, {"num", Value(3)}})},
                      {"numbersOnly", Value(ValueMap{{"n", Value(2.0)}})}},
                     R"({"calling_method_name":"x","calling_method_params":)"
                     R"({"list":["a",{"k":"v"}],"map":{"in":"x"},"numbersOnly":{}}})"},
        EnvelopeCase{"NonAsciiAndControlEscaped",
                     "caf\xc3\xa9",
                     true,
                     {{"bundleid", Value("\xf0\x9f\x98\x80 \"q\"\n")}},
                     R"({"calling_method_name":"caf\u00E9","calling_method_params":)"
                     R"({"bundleid":"\uD83D\uDE00 \"q\"\n"}})"}),
    [](const ::testing::TestParamInfo<EnvelopeCase>& info) { return std::string(info.param.label); });

TEST(EnvelopeConversion, TopLevelValuesOtherThanContainersAndTextConvertToNothing) {
    for (const Value& value : {Value(), Value(false), Value(3), Value(2.5)}) {
        json_t* converted = convertToJson(value);
        EXPECT_EQ(converted, nullptr);
        // json_decref accepts null, so this line matters only when the expectation above fails and
        // an object did come back.
        json_decref(converted);
    }
}

// The byte 0xff cannot occur in UTF-8. A bad parameter costs only itself, but a bad method name
// leaves nothing to call, so the whole envelope becomes the empty string.
TEST(EnvelopeConversion, InvalidUtf8TextIsLeftOutRatherThanBreakingTheEnvelope) {
    const ValueMap params{{"good", Value("ok")}, {"bad", Value("\xff\xfe")}};
    EXPECT_EQ(buildEnvelope("x", &params),
              R"({"calling_method_name":"x","calling_method_params":{"good":"ok"}})");
    EXPECT_EQ(buildEnvelope("\xff", nullptr), "");
}

class SendTest : public bridge_test::BridgeFixture {};

// Covers both overloads: an empty name must reach neither the transport nor the list of sent
// messages.
TEST_F(SendTest, EmptyNameSendsNothing) {
    int delivered = 0;
    MessageBridge::instance().setTransport(
        std::make_shared<InProcessTransport>([&](const std::string&) { ++delivered; }));
    const ValueMap params{{"bundleid", Value("loadADMob")}};
    SendMessageWithParams("");
    SendMessageWithParams("", params);
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(sent().empty());
}

TEST_F(SendTest, TransportGetsTheExactTextAndTheLogKeepsOrder) {
    std::vector<std::string> delivered;
    MessageBridge::instance().setTransport(
        std::make_shared<InProcessTransport>([&](const std::string& json) { delivered.push_back(json); }));
    SendMessageWithParams("loadAdMobInterstitial", ValueMap{{"bundleid", Value("loadADMob")}});
    SendMessageWithParams("showAd");
    const std::vector<std::string> expected = {
        R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})",
        R"({"calling_method_name":"showAd"})"};
    // One expected list serves both records, so the transport's text and the bridge's own copy
    // must agree byte for byte and in order.
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(sent(), expected);
}

TEST_F(SendTest, MessagesAreLoggedEvenWithoutATransport) {
    SendMessageWithParams("hideAd");
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
}

// Holds only if a message is recorded before it is delivered. Recorded afterwards, "second", sent
// while "first" is still being delivered, would come first in the list.
TEST_F(SendTest, ATransportThatSendsFromInsideDeliverKeepsTheOrderOfSending) {
    // The first message's receiver answers at once by making the game send a second one.
    bool answered = false;
    MessageBridge::instance().setTransport(std::make_shared<InProcessTransport>([&](const std::string&) {
        // "second" passes through this same transport, so without the flag the callback would call
        // itself without end.
        if (answered) return;
        answered = true;
        SendMessageWithParams("second");
    }));
    SendMessageWithParams("first");
    EXPECT_EQ(sent(), (std::vector<std::string>{R"({"calling_method_name":"first"})",
                                                R"({"calling_method_name":"second"})"}));
}

}  // namespace
