#include "engine/host/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace easel {
namespace {

CommandLineResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "chalkwick");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, LoopsAndCompiledScenesForLongRuns) {
    const CommandLineResult result =
        parse({"--headless", "--autoplay", "--loops", "100", "--compiled", "/tmp/scenes", "--state", "/tmp/s"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.autoplay);
    EXPECT_TRUE(result.options.autoplayNames.empty());
    EXPECT_EQ(result.options.loops, 100);
    EXPECT_EQ(result.options.compiledDir, "/tmp/scenes");
    EXPECT_EQ(parse({"--autoplay", "cleaning"}).options.loops, 1);
}

TEST(CommandLine, BadFlagsComeBackAsErrors) {
    struct Case {
        std::vector<const char*> args;
        const char* errorPart;
    };
    const Case cases[] = {
        {{"--autoplay", "--loops", "0"}, "--loops needs"},
        {{"--autoplay", "--loops", "1.5"}, "--loops needs"},
        {{"--autoplay", "--loops", "many"}, "--loops needs"},
        {{"--autoplay", "--loops"}, "--loops needs"},
        {{"--loops", "3"}, "--loops needs --autoplay"},
        {{"--compiled"}, "--compiled needs a path"},
        {{"--window", "abc", "10"}, "--window needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--bogus"}, "unknown flag --bogus"},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = parse(c.args);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
            << c.args[0] << (c.args.size() > 1 ? std::string(" ") + c.args[1] : "") << ": " << result.error;
    }
}

TEST(CommandLine, UsageNamesEveryExitCode) {
    const std::string usage = commandLineUsage();
    for (const char* code : {"0 done", "1 the game failed", "2 bad flags", "3 autoplay", "4 the run failed"})
        EXPECT_NE(usage.find(code), std::string::npos) << code;
}

}  // namespace
}  // namespace easel
