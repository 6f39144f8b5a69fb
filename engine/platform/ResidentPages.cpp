/*
 * Reads this process's memory map, picks the mappings that still match their file, and tells the
 * kernel to drop their pages. The trimmer repeats this on its own thread. Its mutex guards the
 * stop flag but not the thread object, so start and stop must not overlap.
 */
#include "engine/platform/ResidentPages.h"

#include <sys/mman.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/ThreadPriority.h"

namespace easel {
namespace {

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    bool readOnlyPrivateFile = false;
    // Stays -1 if no "Anonymous:" line follows, and such a mapping is not released.
    long anonymousKilobytes = -1;  // pages copied on write: the process's own, never dropped
};

// A line that opens a mapping: "start-end perms offset dev inode [path]".
bool readMappingLine(const std::string& line, Mapping& mapping) {
    char permissions[5] = {};
    int pathAt = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %4s %*s %*s %*s %n", &mapping.start,
                    &mapping.end, permissions, &pathAt) < 3)
        return false;
    const bool file = pathAt > 0 && static_cast<std::size_t>(pathAt) < line.size() && line[pathAt] == '/';
    // For a file, r-xp and r--p pass; rw-p is writable and r--s is shared, so both are left out.
    mapping.readOnlyPrivateFile =
        file && permissions[0] == 'r' && permissions[1] == '-' && permissions[3] == 'p';
    return true;
}

std::vector<Mapping> readMappings() {
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string line; std::getline(smaps, line);) {
        Mapping mapping;
        // A mapping line has a space before its first colon, as in "1000-2000 r-xp 0 08:01"; in
        // "Size: 4 kB" the colon comes first.
        if (!line.empty() && line.find(':') > line.find(' ') && readMappingLine(line, mapping)) {
            mappings.push_back(mapping);
        } else if (!mappings.empty() && line.rfind("Anonymous:", 0) == 0) {
            mappings.back().anonymousKilobytes = std::stol(line.substr(10));
        }
    }
    return mappings;
}

}  // namespace

std::size_t releaseFileBackedPages() {
    std::size_t released = 0;
    for (const Mapping& mapping : readMappings()) {
        // Only mappings that are still exactly the file: dropping a page copied on write (a library's
        // relocated constants) would lose what was written there.
        if (!mapping.readOnlyPrivateFile || mapping.anonymousKilobytes != 0) continue;
        if (::madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED) ==
            0)
            released += mapping.end - mapping.start;
    }
    return released;
}

void ResidentPagesTrimmer::start(std::chrono::milliseconds interval) {
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this, interval] {
        lowerThisThreadPriority(19);
        std::unique_lock<std::mutex> lock(mutex_);
        // False means the interval ran out, so a pass runs, unlocked so that stop() can set its
        // flag meanwhile.
        while (!wake_.wait_for(lock, interval, [this] { return stopping_; })) {
            lock.unlock();
            releaseFileBackedPages();
            lock.lock();
        }
    });
}

void ResidentPagesTrimmer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so the request cannot slip between the thread's check and its sleep.
        // The block ends before the join because the thread needs the mutex to finish.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

}  // namespace easel
