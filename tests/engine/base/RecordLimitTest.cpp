/*
 * Tests a bounded record list that discards its oldest entries in blocks and counts what it
 * discarded. The table-driven part passes an explicit limit and appends the numbers 0, 1, 2 and so
 * on, so a value also tells its position in the run. The last two tests rely on the limit held
 * outside the call, which setRecordLimit changes for later calls too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RecordLimit.h"

namespace easel {
namespace {

struct RecordCase {
    const char* name;
    std::size_t limit;
    int appended;
    std::size_t kept;
    std::size_t dropped;
    int oldestKept;
};

class RecordLimitTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordLimitTest, KeepsTheNewestEntriesAndCountsTheOthers) {
    const RecordCase& c = GetParam();
    std::vector<int> records;
    std::size_t dropped = 0;
    for (int i = 0; i < c.appended; ++i) appendRecord(records, i, dropped, c.limit);
    EXPECT_EQ(records.size(), c.kept);
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(records.size() + dropped, static_cast<std::size_t>(c.appended));
    // Stops the test here on an empty vector, since front() and back() below would be undefined on
    // one.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), c.oldestKept);
    EXPECT_EQ(records.back(), c.appended - 1);  // the newest is always there
    // Consecutive numbers show that entries were cut from the front alone, with no gap or
    // reordering in what is left.
    for (std::size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i], records[i - 1] + 1);
}

// With limit 8, the ninth entry costs 8 / 4 = 2 old ones and leaves 7. From then on the size
// swings between 7 and 8, so 1000 entries end at 8 kept and 992 dropped. With limit 3, 3 / 4
// rounds down to 0, yet one entry has to go.
INSTANTIATE_TEST_SUITE_P(Cases, RecordLimitTest,
                         ::testing::Values(RecordCase{"UnderTheLimitKeepsAll", 8, 5, 5, 0, 0},
                                           RecordCase{"AtTheLimitKeepsAll", 8, 8, 8, 0, 0},
                                           RecordCase{"OneOverDropsTheOldestQuarter", 8, 9, 7, 2, 2},
                                           RecordCase{"LongRunStaysWithinTheLimit", 8, 1000, 8, 992, 992},
                                           RecordCase{"LimitOfOneKeepsTheNewest", 1, 50, 1, 49, 49},
                                           RecordCase{"LimitOfZeroActsAsOne", 0, 3, 1, 2, 2},
                                           RecordCase{"SmallLimitDropsAtLeastOne", 3, 4, 3, 1, 1}),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RecordLimit, DefaultLimitBoundsAHugeRun) {
    std::vector<std::string> lines;
    std::size_t dropped = 0;
    for (int i = 0; i < 100000; ++i) appendRecord(lines, "line " + std::to_string(i), dropped);
    EXPECT_LE(lines.size(), kRecordLimit);
    EXPECT_EQ(lines.back(), "line 99999");
    EXPECT_EQ(lines.size() + dropped, 100000u);
}

TEST(RecordLimit, ALoweredLimitHoldsForEveryRecordUntilRaisedAgain) {
    setRecordLimit(kQuietRecordLimit);
    std::vector<std::string> lines;
    std::size_t dropped = 0;
    for (int i = 0; i < 10000; ++i) appendRecord(lines, "line " + std::to_string(i), dropped);
    EXPECT_LE(lines.size(), kQuietRecordLimit);
    EXPECT_EQ(lines.back(), "line 9999");
    // The limit is shared state, so it must go back to the default or later tests would run with
    // the lowered one. The checks above use EXPECT, which does not leave the test early and skip
    // this.
    setRecordLimit(kRecordLimit);
    for (int i = 0; i < 1000; ++i) appendRecord(lines, std::string("more"), dropped);
    EXPECT_GT(lines.size(), kQuietRecordLimit);
}

}  // namespace
}  // namespace easel
