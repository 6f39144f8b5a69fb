#pragma once
// The records a run keeps for its dump and for tests (log lines, audio calls, bridge messages, opened
// addresses) hold the newest entries up to a limit, so a run of hours cannot exhaust memory. When the
// limit is reached the oldest quarter goes at once, which keeps appending cheap.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace easel {

// Far above one whole play-through of every activity, so tests and single runs see everything.
inline constexpr std::size_t kRecordLimit = 4096;

// Appends item; `dropped` counts the entries that made room.
template <typename T>
void appendRecord(std::vector<T>& records, T item, std::size_t& dropped, std::size_t limit = kRecordLimit) {
    limit = std::max<std::size_t>(limit, 1);
    if (records.size() >= limit) {
        const std::size_t drop = std::min(records.size(), std::max<std::size_t>(1, limit / 4));
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped += drop;
    }
    records.push_back(std::move(item));
}

}  // namespace easel
