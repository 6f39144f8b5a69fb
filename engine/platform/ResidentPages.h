#pragma once
// Handing back resident pages that the process touched once and will not need again.
//
// The kernel maps library files in large folios: loading a big library (a software GL driver brings a
// whole compiler) leaves tens of megabytes of its code resident though a fraction of it ever runs. Those
// pages are clean copies of the file: unmapped, they stay in the page cache and come back on the next
// touch without a disk read; doing that once the driver has started keeps the resident set to what
// the game really uses.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace easel {

// Unmaps the resident pages of every read-only private file mapping of this process that holds nothing
// but the file (library code and constants); writable memory and pages copied on write are left
// alone. Returns the bytes of mapping released, 0 without /proc.
std::size_t releaseFileBackedPages();

// Runs releaseFileBackedPages() every `interval` (the first time one interval after the start: a caller
// that wants the pages back at once calls it itself) on a background thread of the lowest priority, so the
// main thread never waits for it (reading the process's map takes milliseconds): pages touched again come
// back one by one as they are used (and with them neighbours of the same folio), so a long run would slowly
// gather the libraries' pages again. stop() (or the destructor) joins it.
class ResidentPagesTrimmer {
  public:
    ResidentPagesTrimmer() = default;
    ~ResidentPagesTrimmer() { stop(); }
    ResidentPagesTrimmer(const ResidentPagesTrimmer&) = delete;
    ResidentPagesTrimmer& operator=(const ResidentPagesTrimmer&) = delete;

    // Starts the thread unless it runs already. Not while a library is being loaded: the loader writes
    // its relocations into pages that a moment before were still the file's.
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isRunning() const { return thread_.joinable(); }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace easel
