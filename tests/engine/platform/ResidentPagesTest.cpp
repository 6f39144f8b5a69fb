// Handing back library pages: a read-only file mapping stops counting as resident and still reads the
// same; memory the process wrote, also in a mapping made read-only since, is kept.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ResidentPages.h"
#include "tests/support/TempFolder.h"

namespace easel {
namespace {

// The kilobytes of the mapping that starts at `address` that are resident, from /proc/self/smaps.
long residentKilobytes(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    char start[32];
    std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(address));
    bool inMapping = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.rfind(start, 0) == 0)
            inMapping = true;
        else if (inMapping && line.rfind("Rss:", 0) == 0)
            return std::stol(line.substr(4));
    }
    return -1;
}

// The first `size` bytes of a file, mapped privately; MAP_FAILED when it cannot be opened or mapped.
void* mapFile(const std::string& path, std::size_t size, int protection) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return MAP_FAILED;
    void* mapping = ::mmap(nullptr, size, protection, MAP_PRIVATE, fd, 0);
    ::close(fd);
    return mapping;
}

TEST(ResidentPagesTest, ReadOnlyFileMappingsGoAndWrittenMemoryStays) {
    test::TempFolder folder;
    const std::string path = folder.file("library.bin");
    constexpr std::size_t kSize = 4 * 1024 * 1024;
    std::vector<char> content(kSize);
    for (std::size_t i = 0; i < kSize; ++i) content[i] = static_cast<char>(i * 7 + i / 4096);
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(kSize));

    void* code = mapFile(path, kSize, PROT_READ);
    ASSERT_NE(code, MAP_FAILED);
    volatile long sum = 0;
    for (std::size_t i = 0; i < kSize; i += 4096) sum = sum + static_cast<const char*>(code)[i];
    void* written = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(written, MAP_FAILED);
    std::memset(written, 0x5a, kSize);
    ASSERT_GE(residentKilobytes(code), 4000);

    // A read-only view of the same file that was written through first (as a loader's relocated
    // constants are) holds the process's own copy: it must survive unchanged.
    void* relocated = mapFile(path, 4096, PROT_READ | PROT_WRITE);
    ASSERT_NE(relocated, MAP_FAILED);
    static_cast<char*>(relocated)[10] = 'R';
    ASSERT_EQ(::mprotect(relocated, 4096, PROT_READ), 0);

    if (releaseFileBackedPages() == 0) GTEST_SKIP() << "no /proc/self/smaps here";
    EXPECT_LT(residentKilobytes(code), 1024) << "the file's pages should have gone";
    EXPECT_GE(residentKilobytes(written), 4000) << "written memory must stay";
    EXPECT_EQ(std::memcmp(code, content.data(), kSize), 0) << "the file reads the same after";
    EXPECT_EQ(static_cast<const char*>(relocated)[10], 'R') << "a page copied on write must be kept";
    ::munmap(relocated, 4096);
    ::munmap(code, kSize);
    ::munmap(written, kSize);
}

// The trimmer does the same in the background until stopped; stopping joins its thread at once.
TEST(ResidentPagesTest, TheTrimmerHandsPagesBackUntilStopped) {
    test::TempFolder folder;
    const std::string path = folder.file("library.bin");
    constexpr std::size_t kSize = 2 * 1024 * 1024;
    std::ofstream(path, std::ios::binary).write(std::string(kSize, 'x').data(), kSize);
    void* code = mapFile(path, kSize, PROT_READ);
    ASSERT_NE(code, MAP_FAILED);
    long sum = 0;
    for (std::size_t i = 0; i < kSize; i += 4096) sum += static_cast<const volatile char*>(code)[i];
    ASSERT_EQ(sum, static_cast<long>('x') * static_cast<long>(kSize / 4096));
    ASSERT_GE(residentKilobytes(code), 1500);

    ResidentPagesTrimmer trimmer;
    trimmer.start(std::chrono::milliseconds(5));
    EXPECT_TRUE(trimmer.isRunning());
    // Waits for the trimmer's work, not for a time: up to 10 s on a machine that is very busy.
    for (int i = 0; i < 2000 && residentKilobytes(code) >= 1024; ++i) ::usleep(5000);
    EXPECT_LT(residentKilobytes(code), 1024);
    trimmer.stop();
    EXPECT_FALSE(trimmer.isRunning());
    trimmer.stop();  // a second stop does nothing
    ::munmap(code, kSize);
}

}  // namespace
}  // namespace easel
