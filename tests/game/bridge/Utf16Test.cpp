/*
 * Feeds UTF-16 units with an explicit length to utf8FromUtf16 and compares the bytes, including
 * text whose surrogates do not pair up.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/Utf16.h"

namespace {

struct Utf16Case {
    const char* label;
    std::u16string units;
    std::string utf8;
};

void PrintTo(const Utf16Case& c, std::ostream* out) { *out << c.label; }

class Utf16Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Test, ConvertsToUtf8) {
    const Utf16Case& c = GetParam();
    EXPECT_EQ(utf8FromUtf16(c.units.data(), c.units.size()), c.utf8);
}

// An unpaired surrogate becomes U+FFFD (EF BF BD) and conversion goes on with the next unit. In
// HighThenHigh only the first D83D is replaced; the second pairs with DE00 to give U+1F600.
// EmbeddedNul passes its length of 3, since a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Strings, Utf16Test,
    ::testing::Values(Utf16Case{"Ascii", u"{\"a\":1}", "{\"a\":1}"},
                      Utf16Case{"EmbeddedNul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
                      Utf16Case{"TwoAndThreeBytes", u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
                      Utf16Case{"SurrogatePair", u"\U0001F600", "\xf0\x9f\x98\x80"},
                      Utf16Case{"LoneHighAtEnd", std::u16string(1, char16_t(0xD83D)), "\xef\xbf\xbd"},
                      Utf16Case{"LoneLowFirst", std::u16string({char16_t(0xDE00), u'x'}), "\xef\xbf\xbdx"},
                      Utf16Case{"HighThenHigh",
                                std::u16string({char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}),
                                "\xef\xbf\xbd\xf0\x9f\x98\x80"}),
    [](const ::testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.label); });

}  // namespace
