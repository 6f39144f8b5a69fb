/*
 * Pins down how a Value reads as a type other than its own, and how it copies and compares. The
 * table reads one value through all four scalar accessors, so a row shows the whole behaviour of
 * that input. The remaining tests cover containers: independent copies, empty results for the
 * wrong type, and equality that does not convert.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace {

using easel::Value;
using easel::ValueMap;
using easel::ValueVector;

struct ConversionCase {
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

// The input's type and its expected text: "bool true" and string "true" are different rows.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    // Indexed by the numeric value of Value::Type, so the names must stay in the order of its
    // enumerators.
    constexpr const char* kTypeNames[] = {"null", "bool", "int", "double", "string", "vector", "map"};
    *out << kTypeNames[static_cast<std::size_t>(c.value.type())];
    if (c.value.type() == Value::Type::String)
        *out << " \"" << c.asString << '"';
    else if (!c.asString.empty())
        *out << ' ' << c.asString;
}

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, ReadsAsEveryScalarType) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Doubles lose their fraction as int (2.75 gives 2) and are clamped when out of range. Being true
// depends on the number itself, so 0.1 is true although its int is 0. Text follows another rule:
// "1" and "true" are true, but "150" is false even though it reads as 150. Containers give the
// same defaults as null.
INSTANTIATE_TEST_SUITE_P(Scalars, ValueConversionTest,
                         ::testing::Values(ConversionCase{Value(), false, 0, 0.0, ""},
                                           ConversionCase{Value(true), true, 1, 1.0, "true"},
                                           ConversionCase{Value(-7), true, -7, -7.0, "-7"},
                                           ConversionCase{Value(2.75), true, 2, 2.75, "2.75"},
                                           ConversionCase{Value(0.1), true, 0, 0.1, "0.1"},
                                           ConversionCase{Value(-1e300), true, INT_MIN, -1e300, "-1e+300"},
                                           ConversionCase{Value("150"), false, 150, 150.0, "150"},
                                           ConversionCase{Value("1"), true, 1, 1.0, "1"},
                                           ConversionCase{Value("true"), true, 0, 0.0, "true"},
                                           ConversionCase{Value("99999999999"), false, INT_MAX, 99999999999.0,
                                                          "99999999999"},
                                           ConversionCase{Value("abc"), false, 0, 0.0, "abc"},
                                           ConversionCase{Value(ValueVector{Value(1)}), false, 0, 0.0, ""}));

TEST(Value, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value("a")})}});
    Value copy = original;
    // Changes the copy two levels down. If the inner vector were shared, the original's list would
    // grow to 2 as well.
    copy.asValueMap()["list"].asValueVector().push_back(Value("b"));
    copy.asValueMap()["extra"] = Value(1);

    EXPECT_EQ(original.asValueMap().size(), 1u);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_FALSE(original == copy);

    copy = original;
    EXPECT_TRUE(original == copy);
}

// Reading the wrong container type must give something empty to iterate, so callers can loop
// without checking the type first.
TEST(Value, ContainersOfAnotherTypeReadAsEmpty) {
    const Value text("x");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
}

// Equal numbers are not enough: 1 and 1.0 differ, as do "1" and 1. Vectors compare by their
// elements.
TEST(Value, EqualityNeedsTheSameType) {
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_TRUE(Value(ValueVector{Value(1), Value("a")}) == Value(ValueVector{Value(1), Value("a")}));
}

}  // namespace
