/*
 * Feeds word lists to parseCommandLine and checks the options, the error text and the usage text
 * that come out. A program adds its own flags through extras, whose callbacks store the values in
 * locals of the test. An empty error string means success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/CommandLine.h"

namespace easel {
namespace {

CommandLineResult parse(std::vector<const char*> words, const CommandLineProgram& program = {}) {
    // Takes the place of argv[0], so the words under test start at index 1 as they would in main.
    words.insert(words.begin(), "prog");
    return parseCommandLine(static_cast<int>(words.size()), words.data(), program);
}

TEST(CommandLine, PathsMeanTheWorkingDirectory) {
    const std::filesystem::path here = std::filesystem::current_path();
    // Relative paths are joined to the current directory, while the absolute /tmp/cw is kept as
    // given.
    const CommandLineResult result =
        parse({"--script", "play.txt", "--dump", "out/state.json", "--state", "/tmp/cw", "--frames", "f"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.scriptFile, (here / "play.txt").string());
    EXPECT_EQ(result.options.dumpFile, (here / "out/state.json").string());
    EXPECT_EQ(result.options.stateDir, "/tmp/cw");
    EXPECT_EQ(result.options.framesDir, (here / "f").string());
}

TEST(CommandLine, ExtraFlagsOfTheProgramAreParsedAndListed) {
    int banner = 0;
    bool quiet = false;
    CommandLineProgram program;
    program.name = "player";
    // The third field doubles as the error text: when the callback returns false, or the value is
    // absent, the message is the flag, "needs" and this description.
    program.extras.push_back({"--banner", "PX", "a height in pixels",
                              [&banner](const char* v) { return parsePixels(v, banner, 0); }});
    // The empty value name marks a flag that takes no value, so the callback receives nullptr. The
    // assignment also serves as the return value, so receiving a word would make the parse fail.
    program.extras.push_back(
        {"--quiet", "", "nothing", [&quiet](const char* v) { return quiet = (v == nullptr); }});
    program.notes = "names: a, b\n";

    const struct {
        std::vector<const char*> words;
        const char* error;
        int banner;
    } cases[] = {
        {{"--banner", "120", "--quiet"}, "", 120},
        {{"--banner", "1e3x"}, "--banner needs a height in pixels", 0},
        {{"--banner", "-4"}, "--banner needs a height in pixels", 0},
        {{"--banner"}, "--banner needs a height in pixels", 0},
        {{"--bannr", "5"}, "unknown flag --bannr", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Reset for each case, so that a rejected value is seen to leave the 0 in place and not
        // the 120 of the first case.
        banner = 0;
        EXPECT_EQ(parse(c.words, program).error, c.error);
        EXPECT_EQ(banner, c.banner);
    }
    // Set by the first case and not reset in the loop.
    EXPECT_TRUE(quiet);
    EXPECT_EQ(parse({"--banner", "10"}).error, "unknown flag --banner")
        << "the engine has no banner of its own";

    const std::string usage = commandLineUsage(program);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(usage.rfind("usage: player [--headless]", 0), 0u) << usage;
    EXPECT_NE(usage.find("[--banner PX] [--quiet]\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("names: a, b\n"), std::string::npos) << usage;
}

// A flag whose value may be left out takes the next word only when it is not a flag; the program's
// own flags are all the engine knows besides the common ones.
TEST(CommandLine, AnOptionalValueIsTakenOnlyWhenTheNextWordIsNoFlag) {
    std::vector<std::string> names;
    int seen = 0;
    CommandLineProgram program;
    program.name = "player";
    program.extras.push_back({"--play", "NAME,...", "names",
                              [&](const char* v) {
                                  // Counts the calls, to show that the callback runs exactly once
                                  // even when the flag has no value and it is handed nullptr.
                                  ++seen;
                                  names = v != nullptr ? splitNames(v) : std::vector<std::string>{};
                                  return true;
                              },
                              true});

    // The empty piece in "a,,b" is dropped. In the second case --headless must not be swallowed as
    // a name and must still take effect itself; in the third, --play is the last word.
    const struct {
        std::vector<const char*> words;
        std::vector<std::string> names;
        bool headless;
    } cases[] = {
        {{"--play", "a,,b"}, {"a", "b"}, false},
        {{"--play", "--headless"}, {}, true},
        {{"--headless", "--play"}, {}, true},
    };
    for (const auto& c : cases) {
        seen = 0;
        const CommandLineResult result = parse(c.words, program);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(result.options.headless, c.headless);
    }
    // The inner brackets in the usage line mark the value as optional.
    EXPECT_NE(commandLineUsage(program).find("[--play [NAME,...]]\n"), std::string::npos);
    EXPECT_EQ(parse({"--play"}).error, "unknown flag --play") << "the engine has no such flag of its own";
}

}  // namespace
}  // namespace easel
