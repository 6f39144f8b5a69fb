/*
 * Checks the parser that turns a script's text, one command per line, into a list of commands and
 * a list of error messages. Each test hands parseScript a string and compares what comes back; no
 * command is carried out. A parsed command carries its verb, up to two texts, its numbers and its
 * line in the script. The well-formed scripts expect an empty error list, while the table of bad
 * ones expects an empty command list. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/host/Script.h"

namespace easel {
namespace {

TEST(ScriptParse, EveryCommandShape) {
    // One line for each form a command may take, with optional arguments both given and left out.
    // The checks below pick commands by index, so a line added in the middle shifts the later
    // indexes, the count and the line number checked at the end.
    const auto result = parseScript(
        "# launch and reach the hub\n"
        "wait 1.5\n"
        "until-scene MainMenu 12\n"
        "until-scene Splash\n"
        "tap 480 320   # centre\n"
        "tap-node mainMenu/playBtn\n"
        "down 1 2\nmove 3 4\nup 5 6\n"
        "drag 10 20 30 40\n"
        "drag 10 20 30 40 8\n"
        "drag-node item1 bin 12\n"
        "back\nbackground\nforeground\n"
        "host returnFromUnity {\"bundleid\": \"10\"}\n"
        "host returnFromBanner\n"
        "window 1920 1080\n"
        "dump out/state.json\n");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.commands.size(), 18u);

    const auto& until = result.commands[1];
    EXPECT_EQ(until.verb, ScriptVerb::UntilScene);
    EXPECT_EQ(until.text, "MainMenu");
    // Braces with a single value make a vector holding the number 12, not twelve zeros.
    EXPECT_EQ(until.numbers, std::vector<double>{12});
    // A time-out left out gives an empty list rather than a default number, so whoever reads the
    // command can tell the two apart.
    EXPECT_TRUE(result.commands[2].numbers.empty());

    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces. The "# centre" after the numbers is dropped as a comment.
    EXPECT_EQ(result.commands[3].numbers, (std::vector<double>{480, 320}));
    EXPECT_EQ(result.commands[4].text, "mainMenu/playBtn");
    EXPECT_EQ(result.commands[9].numbers.size(), 5u);

    const auto& dragNode = result.commands[10];
    EXPECT_EQ(dragNode.text, "item1");
    EXPECT_EQ(dragNode.secondText, "bin");
    EXPECT_EQ(dragNode.numbers, std::vector<double>{12});

    const auto& host = result.commands[14];
    EXPECT_EQ(host.text, "returnFromUnity");
    EXPECT_EQ(host.secondText, "{\"bundleid\": \"10\"}");  // JSON keeps its spaces and any '#'
    EXPECT_EQ(result.commands[15].secondText, "");
    EXPECT_EQ(result.commands[17].text, "out/state.json");
    EXPECT_EQ(result.commands[17].line, 19);
}

TEST(ScriptParse, BadLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"jump 1", "line 1: unknown command 'jump'"},
        {"\n\ntap 1", "line 3: tap takes 2 number(s), got 1"},
        {"tap one 2", "line 1: 'one' is not a number"},
        {"wait -1", "line 1: wait: seconds must be from 0 to 86400, got -1"},
        {"until-scene Hub 1e9", "line 1: until-scene: seconds must be from 0 to 86400, got 1e+09"},
        {"tap 1e30 2", "line 1: tap: coordinate must be from -100000 to 100000, got 1e+30"},
        {"down 1 2 10", "line 1: down: finger must be a whole number from 0 to 9, got 10"},
        {"move 1 2 1.5", "line 1: move: finger must be a whole number from 0 to 9, got 1.5"},
        {"up 1 2 -1", "line 1: up: finger must be a whole number from 0 to 9, got -1"},
        {"up 1 2 3 4", "line 1: up takes 2-3 number(s), got 4"},
        {"drag 1 2 3 4 0", "line 1: drag: steps must be a whole number from 1 to 10000, got 0"},
        {"drag 1 2 3 4 1e20", "line 1: drag: steps must be a whole number from 1 to 10000, got 1e+20"},
        {"drag-node a b 2.5", "line 1: drag-node: steps must be a whole number from 1 to 10000, got 2.5"},
        {"window 0 640", "line 1: window: pixels must be a whole number from 1 to 16384, got 0"},
        {"window 960 1e9", "line 1: window: pixels must be a whole number from 1 to 16384, got 1e+09"},
        {"frobnicate", "line 1: unknown command 'frobnicate'"},
        {"host returnFromUnity {\"bundleid\": 10",
         "line 1: host returnFromUnity: the parameters are not one JSON value ("
         "'}' expected near end of file)"},
        {"host a 1,\"calling_method_name\":\"b\"",
         "line 1: host a: the parameters are not one JSON value (end of file "
         "expected near ',')"},
        {"wait nan", "line 1: 'nan' is not a number"},
        {"drag-node a", "line 1: drag-node needs 2 name argument(s)"},
        {"host", "line 1: host needs a message name"},
        {"dump", "line 1: dump needs 1 name argument(s)"},
        {"drag 1 2 3 4 5 6", "line 1: drag takes 4-5 number(s), got 6"},
    };
    for (const Case& c : cases) {
        const auto result = parseScript(c.script);
        // Must be an ASSERT: the next line reads errors[0], which does not exist if the list is
        // empty.
        ASSERT_EQ(result.errors.size(), 1u) << c.script;
        EXPECT_EQ(result.errors[0], c.error);
        EXPECT_TRUE(result.commands.empty()) << c.script;
    }
}

TEST(ScriptParse, HostRawKeepsItsTextAsWrittenBrokenOrNot) {
    struct Case {
        const char* line;
        const char* name;
        const char* text;
    };
    // Spaces between name and text, trailing spaces and a carriage return are cut off, while '#'
    // stays part of the text. The second case loses three spaces in front and two behind.
    const Case cases[] = {
        {"host-raw returnFromUnity {\"bundleid\": 10", "returnFromUnity", "{\"bundleid\": 10"},
        {"host-raw returnFromBanner   not json # at all  ", "returnFromBanner", "not json # at all"},
        {"host-raw a 1,\"calling_method_name\":\"b\"", "a", "1,\"calling_method_name\":\"b\""},
        {"host-raw returnFromUnity {\"bundleid\":\"10\"}\r", "returnFromUnity", "{\"bundleid\":\"10\"}"},
        {"host-raw returnFromBanner", "returnFromBanner", ""},
    };
    for (const Case& c : cases) {
        const auto result = parseScript(c.line);
        ASSERT_TRUE(result.errors.empty()) << c.line << ": " << result.errors.front();
        ASSERT_EQ(result.commands.size(), 1u) << c.line;
        EXPECT_EQ(result.commands[0].verb, ScriptVerb::HostRaw) << c.line;
        EXPECT_EQ(result.commands[0].text, c.name) << c.line;
        EXPECT_EQ(result.commands[0].secondText, c.text) << c.line;
    }
    // The text may be missing but the name may not.
    const auto nameless = parseScript("host-raw");
    EXPECT_EQ(nameless.errors, std::vector<std::string>{"line 1: host-raw needs a message name"});
}

TEST(ScriptParse, TouchesTakeAnOptionalFinger) {
    const auto result = parseScript("down 100 200 2\nmove 110 210 2\nup 110 210 2\ndown 5 6\nup 5 6 0\n");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.commands.size(), 5u);
    EXPECT_EQ(result.commands[0].numbers, (std::vector<double>{100, 200, 2}));
    EXPECT_EQ(result.commands[2].verb, ScriptVerb::Up);
    EXPECT_EQ(result.commands[3].numbers.size(), 2u);  // finger 0 by default
}

TEST(ScriptParse, EveryBadLineIsNamedAndNoCommandIsKept) {
    const auto result = parseScript("wait 1\nfrobnicate\ntap 1\n# fine\ntap 1 2\nwindow 0 0\n");
    EXPECT_EQ(result.errors, (std::vector<std::string>{"line 2: unknown command 'frobnicate'",
                                                       "line 3: tap takes 2 number(s), got 1",
                                                       "line 6: window: pixels must be a whole number from 1 "
                                                       "to 16384, got 0"}));
}

}  // namespace
}  // namespace easel
