/*
 * Turns script text into a list of typed commands, or into messages that name the offending line.
 * kVerbs is the grammar: parseScript looks up a line's first word there, and the row it finds says
 * how many texts and numbers may follow and which range applies to a number. The two host verbs
 * leave that path early and keep the rest of their line as text. A refused line adds one error and
 * no command while later lines are still parsed, so commands may be filled beside errors and a
 * caller has to check errors first.
 */
#include "engine/host/Script.h"

#include <jansson.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace easel {
namespace {

// What a number of a command means, and so which values it accepts. The limits keep every value
// representable where the host uses it (floats, ints, frame counts).
enum class Arg { Coordinate, Seconds, Steps, Pixels, Finger };

// Both bounds are inclusive; whole also refuses fractions, for values the host uses as integers.
struct ArgRange {
    const char* name;
    double minimum;
    double maximum;
    bool whole;
};

constexpr ArgRange rangeOf(Arg arg) {
    switch (arg) {
        case Arg::Coordinate:
            return {"coordinate", -100000, 100000, false};
        case Arg::Seconds:
            return {"seconds", 0, 86400, false};  // a day of simulated time at most
        case Arg::Steps:
            return {"steps", 1, 10000, true};
        case Arg::Pixels:
            return {"pixels", 1, 16384, true};
        case Arg::Finger:
            return {"finger", 0, kScriptFingers - 1, true};
    }
    // No enumerator gets here; the 0 to 0 range would refuse everything but zero.
    return {"number", 0, 0, false};
}

// Set by the longest row, drag: four coordinates and a step count.
constexpr int kMaxArgs = 5;

// Optional numbers can only be the trailing ones, since a number's meaning comes from its
// position. Entries of args past maxNumbers are zero-filled and so read as Coordinate, but the
// count check keeps them from being used.
struct VerbShape {
    const char* name;
    ScriptVerb verb;
    int texts;  // leading text arguments before the numbers
    int minNumbers;
    int maxNumbers;
    Arg args[kMaxArgs];  // the meaning of each number, in order
};

constexpr Arg kXY = Arg::Coordinate;

// A verb without a row here is an unknown command to parseScript and "?" to scriptVerbName. The
// counts in the host and host-raw rows are not consulted, because those verbs are parsed apart.
constexpr VerbShape kVerbs[] = {
    {"wait", ScriptVerb::Wait, 0, 1, 1, {Arg::Seconds}},
    {"until-scene", ScriptVerb::UntilScene, 1, 0, 1, {Arg::Seconds}},
    {"tap", ScriptVerb::Tap, 0, 2, 2, {kXY, kXY}},
    {"tap-node", ScriptVerb::TapNode, 1, 0, 0, {}},
    {"down", ScriptVerb::Down, 0, 2, 3, {kXY, kXY, Arg::Finger}},
    {"move", ScriptVerb::Move, 0, 2, 3, {kXY, kXY, Arg::Finger}},
    {"up", ScriptVerb::Up, 0, 2, 3, {kXY, kXY, Arg::Finger}},
    {"drag", ScriptVerb::Drag, 0, 4, 5, {kXY, kXY, kXY, kXY, Arg::Steps}},
    {"drag-node", ScriptVerb::DragNode, 2, 0, 1, {Arg::Steps}},
    {"back", ScriptVerb::Back, 0, 0, 0, {}},
    {"background", ScriptVerb::Background, 0, 0, 0, {}},
    {"foreground", ScriptVerb::Foreground, 0, 0, 0, {}},
    {"host", ScriptVerb::Host, 1, 0, 0, {}},
    {"host-raw", ScriptVerb::HostRaw, 1, 0, 0, {}},
    {"window", ScriptVerb::Window, 0, 2, 2, {Arg::Pixels, Arg::Pixels}},
    {"dump", ScriptVerb::Dump, 1, 0, 0, {}},
};

// Stream formatting drops trailing zeros: 86400 prints as "86400", where std::to_string would give
// "86400.000000".
std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Empty when the value fits the argument, else why not.
std::string checkArg(Arg arg, double value) {
    // For example, 2.5 as a step count lies within 1 to 10000 but differs from its floor, giving
    // "steps must be a whole number from 1 to 10000, got 2.5".
    const ArgRange range = rangeOf(arg);
    if (value >= range.minimum && value <= range.maximum && (!range.whole || value == std::floor(value)))
        return {};
    return std::string(range.name) + " must be " + (range.whole ? "a whole number " : "") + "from " +
           formatNumber(range.minimum) + " to " + formatNumber(range.maximum) + ", got " +
           formatNumber(value);
}

// The whole word must be consumed, so "12px" fails with end left at the p. An empty word needs its
// own test, since strtod would stop where it began and pass as 0. The finite test refuses "inf",
// "nan" and overflow such as "1e999".
bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// The carriage return is in the set so that scripts with Windows line ends parse the same.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

const char* scriptVerbName(ScriptVerb verb) {
    for (const VerbShape& shape : kVerbs)
        if (shape.verb == verb) return shape.name;
    return "?";
}

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // `host` and `host-raw` keep the rest of their line, so only a leading `#` makes a comment there.
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;

        std::istringstream words(line);
        std::string verbWord;
        words >> verbWord;
        const VerbShape* shape = nullptr;
        for (const VerbShape& candidate : kVerbs)
            if (verbWord == candidate.name) shape = &candidate;
        const auto fail = [&](const std::string& why) {
            result.errors.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };
        if (!shape) {
            fail("unknown command '" + verbWord + "'");
            continue;
        }

        ScriptCommand command;
        command.verb = shape->verb;
        command.line = lineNumber;

        if (shape->verb == ScriptVerb::Host || shape->verb == ScriptVerb::HostRaw) {
            std::string name;
            words >> name;
            if (name.empty()) {
                fail(std::string(shape->name) + " needs a message name");
                continue;
            }
            // Takes everything after the name; trimming touches the ends alone, so spacing inside
            // the parameters survives.
            std::string rest;
            std::getline(words, rest);
            command.text = name;
            command.secondText = trim(rest);
            // The parameters go into the reply's envelope as they are: for `host` one whole JSON value,
            // or the envelope would be broken (or gain fields of the script's making). `host-raw` is
            // the phone's host getting that wrong, on purpose.
            if (shape->verb == ScriptVerb::Host && !command.secondText.empty()) {
                // JSON_DECODE_ANY also admits a bare value such as 5 or "text", not just an object
                // or array. Text after the value is an error, so a trailing # remark on a host
                // line is refused.
                json_error_t error{};
                json_t* value =
                    json_loadb(command.secondText.data(), command.secondText.size(), JSON_DECODE_ANY, &error);
                // The parsed value is needed just for the verdict, as the command keeps the
                // original text; json_decref accepts null.
                json_decref(value);
                if (value == nullptr) {
                    fail("host " + name + ": the parameters are not one JSON value (" + error.text + ")");
                    continue;
                }
            }
            result.commands.push_back(std::move(command));
            continue;
        }

        std::vector<std::string> arguments;
        // A # opens a comment only at the start of a word: in `tap 1 2#3` the last word stays
        // "2#3" and fails as a number.
        for (std::string word; words >> word;) {
            if (word[0] == '#') break;
            arguments.push_back(word);
        }
        if (static_cast<int>(arguments.size()) < shape->texts) {
            fail(std::string(shape->name) + " needs " + std::to_string(shape->texts) + " name argument(s)");
            continue;
        }
        if (shape->texts >= 1) command.text = arguments[0];
        if (shape->texts >= 2) command.secondText = arguments[1];
        bool good = true;
        // Whatever follows the texts must be numeric, so `dump my file.json` takes "my" as the
        // file and then reports that 'file.json' is not a number.
        for (size_t i = static_cast<size_t>(shape->texts); i < arguments.size(); ++i) {
            double value = 0;
            if (!parseNumber(arguments[i], value)) {
                fail("'" + arguments[i] + "' is not a number");
                good = false;
                break;
            }
            command.numbers.push_back(value);
        }
        if (!good) continue;
        const int count = static_cast<int>(command.numbers.size());
        // Has to precede the range check, which indexes args by position: six numbers after drag
        // would run past its five entries.
        if (count < shape->minNumbers || count > shape->maxNumbers) {
            fail(std::string(shape->name) + " takes " + std::to_string(shape->minNumbers) +
                 (shape->maxNumbers != shape->minNumbers ? "-" + std::to_string(shape->maxNumbers) : "") +
                 " number(s), got " + std::to_string(count));
            continue;
        }
        for (int i = 0; i < count && good; ++i) {
            const std::string why = checkArg(shape->args[i], command.numbers[static_cast<size_t>(i)]);
            if (!why.empty()) {
                fail(std::string(shape->name) + ": " + why);
                good = false;
            }
        }
        if (!good) continue;
        // Omitted optional numbers are not filled in; whoever runs the command tells from the size
        // of numbers, which is empty for until-scene without a timeout.
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace easel
