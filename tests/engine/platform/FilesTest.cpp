/*
 * Checks how Files turns a name into a path and reads what it finds, against real folders built
 * afresh for each test. SetUp lays out same-named files with different contents, sets the asset
 * root and then adds search folders, so the order of the adds decides which copy wins. The lookup
 * tests compare paths, the read tests compare contents, and the rest cover the warning, the count
 * of misses and the writable folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/platform/Files.h"
#include "tests/engine/platform/TestSupport.h"

namespace easel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::writeFile;

// Root holds a.png; misc and sounds both hold b.png; only sounds holds c.mp3; an absolute folder
// outside the root holds d.txt.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* dir : {"root/misc", "root/sounds", "root/scenes", "elsewhere"})
            fs::create_directories(folder_.path() / dir);
        // Each text names its own folder, so a read tells which of two files of one name was
        // picked.
        writeFile(folder_.file("root/a.png"), "root a");
        writeFile(folder_.file("root/misc/a.png"), "misc a");
        writeFile(folder_.file("root/misc/b.png"), "misc b");
        writeFile(folder_.file("root/sounds/b.png"), "sounds b");
        writeFile(folder_.file("root/sounds/c.mp3"), "sounds c");
        writeFile(folder_.file("elsewhere/d.txt"), "elsewhere d");
        // A folder named like a picture, inside a search folder: the lookup must pass it over.
        fs::create_directories(folder_.path() / "root/sounds/folder.png");
        files_.setAssetRoot(folder_.file("root"));
        files_.addSearchPath("misc");
        files_.addSearchPath("sounds");
        files_.addSearchPath(folder_.file("elsewhere"));
    }

    TempFolder folder_;
    Files files_;
};

TEST_F(FilesTest, LooksInTheRootThenEachFolderInOrder) {
    struct Case {
        const char* name;
        std::string expected;  // relative to the temp folder; "" = not found
    };
    // a.png is in the root and in misc, and the root wins; b.png is in misc and sounds, and misc
    // wins because it was added first. The name sounds/b.png carries its folder, so it is resolved
    // from the root and reaches the copy that plain b.png does not give.
    const Case cases[] = {
        {"a.png", "root/a.png"},
        {"b.png", "root/misc/b.png"},
        {"c.mp3", "root/sounds/c.mp3"},
        {"d.txt", "elsewhere/d.txt"},
        {"sounds/b.png", "root/sounds/b.png"},
        {"missing.png", ""},
        {"", ""},
        {"folder.png", ""},  // a directory is not a file
    };
    for (const Case& c : cases) {
        const std::string expected = c.expected.empty() ? std::string() : folder_.file(c.expected);
        EXPECT_EQ(files_.fullPath(c.name), expected) << c.name;
        EXPECT_EQ(files_.exists(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FilesTest, AFolderAddedTwiceKeepsItsFirstPlace) {
    files_.clearSearchPaths();
    for (const char* folder : {"misc", "sounds", "misc"}) files_.addSearchPath(folder);
    EXPECT_EQ(files_.searchPaths(), (std::vector<std::string>{"misc", "sounds"}));
}

TEST_F(FilesTest, AbsoluteNamesAreTakenAsTheyAre) {
    EXPECT_EQ(files_.fullPath(folder_.file("root/misc/a.png")), folder_.file("root/misc/a.png"));
    EXPECT_EQ(files_.fullPath(folder_.file("root/none.png")), "");
}

TEST_F(FilesTest, ReadsTheFileTheLookupFinds) {
    EXPECT_EQ(files_.readText("b.png").value_or("?"), "misc b");
    const auto bytes = files_.readBytes("c.mp3");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "sounds c");

    // Capturing starts after the good reads, so the single warning belongs to the missing file.
    test::LogCapture log;
    EXPECT_FALSE(files_.readText("missing.png").has_value());
    ASSERT_EQ(log.at(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.at(LogLevel::Warning)[0].find("missing.png"), std::string::npos);
}

TEST_F(FilesTest, CountsEveryFileAskedForThatIsMissing) {
    struct Step {
        const char* what;
        std::function<void()> ask;
        std::size_t missingAfter;
    };
    test::LogCapture log;
    // The counts are running totals, so the steps depend on their order. Asking twice for
    // missing.png counts twice, 1 and then 2: misses are counted per request, not per name.
    const Step steps[] = {
        {"a check for a present file", [&] { files_.exists("a.png"); }, 0},
        {"the path of a present file", [&] { files_.fullPath("b.png"); }, 0},
        {"a read of a present file", [&] { files_.readText("c.mp3"); }, 0},
        {"a check for a missing file", [&] { files_.exists("missing.png"); }, 1},
        {"the path of a missing file", [&] { files_.fullPath("missing.png"); }, 2},
        {"a read of a missing file", [&] { files_.readBytes("gone.csb"); }, 3},
        {"a read of a directory", [&] { files_.readText("folder.png"); }, 4},
    };
    for (const Step& step : steps) {
        step.ask();
        EXPECT_EQ(files_.missingFiles(), step.missingAfter) << step.what;
    }
}

TEST_F(FilesTest, ReadsLargeBinaryFilesWhole) {
    // Several read chunks long, with NUL and high bytes, as pictures and scene files are.
    std::string bytes(3 * 1024 * 1024 + 17, '\0');
    // 131 is odd, so 256 bytes in a row take every value once: 0, 131, 6 (262 - 256) and so on.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) % 256);
    writeFile(folder_.file("root/big.bin"), bytes);
    const auto read = files_.readBytes("big.bin");
    ASSERT_TRUE(read.has_value());
    // std::equal walks the length of the read data through bytes, so the sizes must match first.
    ASSERT_EQ(read->size(), bytes.size());
    EXPECT_TRUE(std::equal(read->begin(), read->end(), bytes.begin(),
                           [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }));
}

TEST_F(FilesTest, WritableFolderIsCreatedWhenSet) {
    files_.setWritableFolder(folder_.file("state/deep"));
    EXPECT_TRUE(fs::is_directory(folder_.file("state/deep")));
    EXPECT_EQ(files_.writableFolder(), folder_.file("state/deep"));
}

// The default folder carries the program's name, under $XDG_DATA_HOME or else ~/.local/share.
TEST_F(FilesTest, TheDefaultWritableFolderIsNamedByTheProgram) {
    // Copied into strings because setenv may change what the getenv pointers point to; later the
    // pointers are only tested for null.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg != nullptr ? xdg : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";

    files_.setAppName("classroom");
    setenv("XDG_DATA_HOME", folder_.file("data").c_str(), 1);
    EXPECT_EQ(files_.defaultWritableFolder(), folder_.file("data/classroom"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", folder_.file("home").c_str(), 1);
    EXPECT_EQ(files_.defaultWritableFolder(), folder_.file("home/.local/share/classroom"));

    // The variable is already unset here, so only a value that existed is put back; HOME was
    // overwritten and needs both branches.
    if (xdg != nullptr) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (home != nullptr)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
}  // namespace easel
