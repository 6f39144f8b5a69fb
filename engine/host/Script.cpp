#include "engine/host/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace easel {
namespace {

struct VerbShape {
    const char* name;
    ScriptVerb verb;
    int minNumbers;
    int maxNumbers;
    int texts;  // leading text arguments before the numbers
};

constexpr VerbShape kVerbs[] = {
    {"wait", ScriptVerb::Wait, 1, 1, 0},
    {"until-scene", ScriptVerb::UntilScene, 0, 1, 1},
    {"tap", ScriptVerb::Tap, 2, 2, 0},
    {"tap-node", ScriptVerb::TapNode, 0, 0, 1},
    {"down", ScriptVerb::Down, 2, 3, 0},
    {"move", ScriptVerb::Move, 2, 3, 0},
    {"up", ScriptVerb::Up, 2, 3, 0},
    {"drag", ScriptVerb::Drag, 4, 5, 0},
    {"drag-node", ScriptVerb::DragNode, 0, 1, 2},
    {"back", ScriptVerb::Back, 0, 0, 0},
    {"background", ScriptVerb::Background, 0, 0, 0},
    {"foreground", ScriptVerb::Foreground, 0, 0, 0},
    {"host", ScriptVerb::Host, 0, 0, 1},
    {"window", ScriptVerb::Window, 2, 2, 0},
    {"dump", ScriptVerb::Dump, 0, 0, 1},
};

bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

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
        // `host` keeps the rest of its line as JSON, so only a leading `#` makes a comment there.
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

        if (shape->verb == ScriptVerb::Host) {
            std::string name;
            words >> name;
            if (name.empty()) {
                fail("host needs a message name");
                continue;
            }
            std::string rest;
            std::getline(words, rest);
            command.text = name;
            command.secondText = trim(rest);
            result.commands.push_back(std::move(command));
            continue;
        }

        std::vector<std::string> arguments;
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
        if (count < shape->minNumbers || count > shape->maxNumbers) {
            fail(std::string(shape->name) + " takes " + std::to_string(shape->minNumbers) +
                 (shape->maxNumbers != shape->minNumbers ? "-" + std::to_string(shape->maxNumbers) : "") +
                 " number(s), got " + std::to_string(count));
            continue;
        }
        if ((shape->verb == ScriptVerb::Wait || shape->verb == ScriptVerb::UntilScene) && count > 0 &&
            command.numbers[0] < 0) {
            fail("time must not be negative");
            continue;
        }
        const bool touch = shape->verb == ScriptVerb::Down || shape->verb == ScriptVerb::Move ||
                           shape->verb == ScriptVerb::Up;
        if (touch && count == 3) {
            const double finger = command.numbers[2];
            if (finger < 0 || finger > kScriptMaxFinger || finger != std::floor(finger)) {
                fail("finger must be a whole number from 0 to " + std::to_string(kScriptMaxFinger));
                continue;
            }
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace easel
