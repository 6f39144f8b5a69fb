// The leak check suspends every live thread and scans its stack and thread-local storage. A live
// thread whose dynamic TLS block (from a library loaded at run time, like the GL driver's LLVM) lies
// 16 bytes into a page must not make the check's tracer fault: the sanitizer runtime would take the
// heap chunk header in front of it for an old glibc's TLS header and scan the "range" it reads there.
// The block is put there on purpose: each try is a fresh thread that takes one more pad from the
// block's heap size class before its block, until the block lands at that offset. Runs in the
// sanitizer build only.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_LEAK_CHECK 1
#endif
#endif

#if defined(TEST_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace easel::test {
namespace {

#if defined(TEST_LEAK_CHECK)
using BlockFunction = void* (*)();

constexpr std::uintptr_t kPageBytes = 4096;
constexpr std::uintptr_t kOldHeaderOffset = 16;  // where the runtime expects an old glibc header's end
constexpr std::size_t kBlockBytes = 24;          // the library's block: the same heap size class
constexpr int kMostPads = 4096;

// A thread that takes `pads` chunks of the block's size, then its copy of the library's block, and
// stays alive (so the leak check scans it) until destroyed.
class ParkedThread {
  public:
    ParkedThread(BlockFunction block, int pads) : thread_([this, block, pads] { run(block, pads); }) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return address_ != 0; });
    }
    ~ParkedThread() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    ParkedThread(const ParkedThread&) = delete;
    ParkedThread& operator=(const ParkedThread&) = delete;

    std::uintptr_t blockAddress() {
        std::lock_guard<std::mutex> lock(mutex_);
        return address_;
    }

  private:
    void run(BlockFunction block, int pads) {
        std::vector<std::unique_ptr<char[]>> taken;
        for (int i = 0; i < pads; ++i) taken.push_back(std::make_unique<char[]>(kBlockBytes));
        const auto address = reinterpret_cast<std::uintptr_t>(block());
        std::unique_lock<std::mutex> lock(mutex_);
        address_ = address;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::uintptr_t address_ = 0;
    bool released_ = false;
    std::thread thread_;  // last: it starts once the fields it uses are made
};
#endif

TEST(LeakCheckTlsTest, TracerSurvivesALiveThreadsBlockWhereAnOldHeaderWouldEnd) {
#if defined(TEST_LEAK_CHECK)
    void* library = dlopen(DYNAMIC_TLS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto block = reinterpret_cast<BlockFunction>(dlsym(library, "dynamicTlsBlock"));
    ASSERT_NE(block, nullptr) << dlerror();
    for (int pads = 0; pads < kMostPads; ++pads) {
        ParkedThread thread(block, pads);
        if (thread.blockAddress() % kPageBytes != kOldHeaderOffset) continue;
        // Where the runtime tracks these blocks (intercept_tls_get_addr=1, see EglContext.cpp) the
        // process dies here: "Tracer caught signal 11", then LeakSanitizer's fatal error.
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
        return;
    }
    GTEST_SKIP() << "no block landed " << kOldHeaderOffset << " bytes into a page (another allocator?)";
#else
    GTEST_SKIP() << "needs the sanitizer build";
#endif
}

}  // namespace
}  // namespace easel::test
