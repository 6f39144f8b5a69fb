// The promotion metadata parser and the app-id check, on their own.

#include <gtest/gtest.h>

#include "services/promotion/PromotionMetadata.h"

namespace {

TEST(PromotionMetadata, AppIdCheck) {
    struct Case {
        const char* id;
        bool valid;
    };
    // The id is expected to go into the market address unescaped, so "/", "?" and "&" must be
    // refused: they would change the address rather than name an app. The accepted cases use ASCII
    // letters, digits, dots and underscores.
    for (const Case& c :
         {Case{"com.kestrow.game_2", true}, Case{"A", true}, Case{"", false}, Case{"com.a/b", false},
          Case{"com.a?x=1", false}, Case{"com.a&b", false}, Case{"com a", false}, Case{"com.a\n", false},
          Case{"ünï.code", false}, Case{"com-a", false}}) {
        EXPECT_EQ(isValidAppId(c.id), c.valid) << c.id;
        // A refused id gives an empty address, not a partial one: "com.a&b" yields "".
        EXPECT_EQ(storeAddressFor(c.id), c.valid ? std::string("market://details?id=") + c.id : std::string())
            << c.id;
    }
    // Each character here is allowed, so only the length can refuse it.
    EXPECT_FALSE(isValidAppId(std::string(151, 'a')));
}

TEST(PromotionMetadata, RulesParse) {
    // An unknown key such as extra is skipped, and the empty field after the last "|" is
    // tolerated.
    const std::optional<PromotionRules> rules =
        parseRulesMeta("useCase=2|load=5|show=1|ids=com.a,com.b|extra=x|");
    ASSERT_TRUE(rules.has_value());
    EXPECT_EQ(rules->useCase, 2);
    EXPECT_EQ(rules->load, 5);
    EXPECT_EQ(rules->show, 1);
    EXPECT_EQ(rules->appIds, (std::vector<std::string>{"com.a", "com.b"}));

    // A missing number stays unset, distinct from zero, while missing ids give an empty list.
    // Negative numbers parse.
    const std::optional<PromotionRules> partial = parseRulesMeta("show=-3");
    ASSERT_TRUE(partial.has_value());
    EXPECT_FALSE(partial->useCase.has_value());
    EXPECT_EQ(partial->show, -3);
    EXPECT_TRUE(partial->appIds.empty());
}

TEST(PromotionMetadata, MalformedRulesGiveNothing) {
    // One bad field discards the whole text, even after a good one, as in "useCase=2|broken".
    // Numbers must fill their field exactly: 99999999999 exceeds a 32-bit int, and the space in
    // "show= 1" is not skipped.
    for (const char* text : {"", "NULL", "useCase", "=5", "useCase=two", "load=99999999999", "show=1.5",
                             "useCase=2|broken", "load=", "show= 1"})
        EXPECT_FALSE(parseRulesMeta(text).has_value()) << '"' << text << '"';
}

TEST(PromotionMetadata, ExitParse) {
    // Text outside the two tags is ignored.
    const std::optional<ExitPromotion> exit = parseExitMeta("x<ids>com.a,com.b</ids>y<img>p.png,q.png</img>");
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->appIds, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(exit->images, (std::vector<std::string>{"p.png", "q.png"}));

    // Both lists are required, closed, with ids first; an empty ids list fails too.
    for (const char* text : {"", "NULL", "<ids>a</ids>", "<img>a</img><ids>b</ids>", "<ids>a<img>b</img>",
                             "<ids></ids><img>b</img>", "<ids>a</ids><img>b"})
        EXPECT_FALSE(parseExitMeta(text).has_value()) << text;
}

// The value must be a string in a top-level object: 5 and null are not converted. Its "|" passes
// through unsplit.
TEST(PromotionMetadata, ReplyMember) {
    EXPECT_EQ(metadataFromReply(R"({"k": "v|w", "o": 1})", "k"), "v|w");
    // A NUL inside the text is refused rather than cut short somewhere later.
    for (const char* body : {"", "not json", R"({"k": "a\u0000b"})", "[\"k\"]", "\"k\"", R"({"k": 5})",
                             R"({"k": null})", R"({"j": "v"})", R"({"k": "v")"})
        EXPECT_FALSE(metadataFromReply(body, "k").has_value()) << body;
}

}  // namespace
