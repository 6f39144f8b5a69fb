#pragma once
// The records a run keeps for its dump and for tests (log lines, audio calls, bridge messages, opened
// addresses) hold the newest entries up to a limit, so a run of hours cannot exhaust memory. When the
// limit is reached the oldest quarter goes at once, which keeps appending cheap.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace easel {

// Far above one whole play-through of a game, so tests and single runs see everything.
inline constexpr std::size_t kRecordLimit = 4096;
// For a run that keeps its records for nobody (no dump): the latest few, so that in a long run they
// stop growing within the first round instead of being scattered through the heap for hours.
inline constexpr std::size_t kQuietRecordLimit = 256;

// The limit records are kept to: kRecordLimit unless the program lowered it for the whole run.
inline std::atomic<std::size_t>& recordLimitSetting() {
    static std::atomic<std::size_t> limit{kRecordLimit};
    return limit;
}
inline std::size_t recordLimit() { return recordLimitSetting().load(std::memory_order_relaxed); }
inline void setRecordLimit(std::size_t limit) {
    recordLimitSetting().store(limit, std::memory_order_relaxed);
}

// Appends item; `dropped` counts the entries that made room.
template <typename T>
void appendRecord(std::vector<T>& records, T item, std::size_t& dropped, std::size_t limit = recordLimit()) {
    limit = std::max<std::size_t>(limit, 1);
    if (records.size() >= limit) {
        const std::size_t drop = std::min(records.size(), std::max<std::size_t>(1, limit / 4));
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped += drop;
    }
    records.push_back(std::move(item));
}

}  // namespace easel
