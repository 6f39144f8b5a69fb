/*
 * Turns argv into a CommandLine in one pass, left to right, and builds the matching usage text.
 * Common flags are compared first and a program's own flags only after them, so an extra named
 * like a common flag is not reached. The first bad flag ends the pass with result.error set;
 * options read before it stay filled in, so the error has to be checked first.
 */
#include "engine/host/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace easel {
namespace {

bool toNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    // Each test refuses a different input: end equal to text means no number was found, as in an
    // empty string; a leftover character refuses "12px"; isfinite refuses "inf", "nan" and
    // overflow such as "1e999".
    return end != text && *end == '\0' && std::isfinite(out);
}

const ExtraFlag* findExtra(const CommandLineProgram& program, std::string_view flag) {
    for (const ExtraFlag& extra : program.extras)
        if (extra.name == flag) return &extra;
    return nullptr;
}

}  // namespace

std::vector<std::string> splitNames(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    // Equality is allowed so that a trailing comma is handled: for "a," start becomes 2, the
    // text's size, substr gives an empty name that is skipped, and the loop ends.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string_view name =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (!name.empty()) names.emplace_back(name);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return names;
}

bool parsePixels(const char* text, int& out, int minimum) {
    double value = 0;
    // The text is read as a double, so "640.0" and "1e3" pass while "640.5" does not. The upper
    // bound also keeps the cast to int in range, and out is untouched on failure.
    if (!toNumber(text, value) || value != std::floor(value) || value < minimum || value > 16384)
        return false;
    out = static_cast<int>(value);
    return true;
}

std::string commandLineUsage(const CommandLineProgram& program) {
    // "usage: " is 7 characters, so the name "easel" gives 7 + 5 + 1 = 13 spaces and the second
    // line starts under the first flag.
    const std::string indent(std::string("usage: ").size() + program.name.size() + 1, ' ');
    std::string usage = "usage: " + program.name +
                        " [--headless] [--state DIR] [--script FILE] [--dump FILE] [--assets DIR]\n" +
                        indent + "[--window W H] [--seconds N] [--frames DIR --every S] [--video FILE]\n";
    if (!program.extras.empty()) {
        usage += indent;
        for (const ExtraFlag& extra : program.extras) {
            std::string value = extra.valueHint;
            if (!value.empty() && extra.valueOptional) value = "[" + value + "]";
            usage += "[" + extra.name + (value.empty() ? "" : " " + value) + "] ";
        }
        // Replaces the space left after the last flag.
        usage.back() = '\n';
    }
    if (!program.notes.empty()) usage += program.notes;
    return usage;
}

CommandLineResult parseCommandLine(int argc, const char* const argv[], const CommandLineProgram& program) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Gives null past the end of argv, so each flag can test for its value before reading it.
        const auto value = [&](int offset = 1) -> const char* {
            return i + offset < argc ? argv[i + offset] : nullptr;
        };
        const auto missing = [&](const char* what) {
            result.error = std::string(flag) + " needs " + what;
            return result;
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--state" || flag == "--script" || flag == "--dump" || flag == "--assets" ||
                   flag == "--frames" || flag == "--video") {
            if (!value()) return missing("a path");
            std::string& target = flag == "--state"    ? o.stateDir
                                  : flag == "--script" ? o.scriptFile
                                  : flag == "--dump"   ? o.dumpFile
                                  : flag == "--assets" ? o.assetRoot
                                  : flag == "--video"  ? o.videoFile
                                                       : o.framesDir;
            // Resolved here, once: a relative path means the working directory, never an asset folder.
            std::error_code error;
            target = std::filesystem::absolute(value(), error).string();
            if (error || target.empty()) target = value();
            ++i;
        } else if (flag == "--window") {
            if (!value() || !value(2) || !parsePixels(value(), o.windowWidth, 1) ||
                !parsePixels(value(2), o.windowHeight, 1))
                return missing("a width and a height in pixels");
            i += 2;
        } else if (flag == "--seconds" || flag == "--every") {
            double number = 0;
            if (!value() || !toNumber(value(), number) || number <= 0)
                return missing("a positive number of seconds");
            (flag == "--seconds" ? o.seconds : o.every) = number;
            ++i;
        } else if (const ExtraFlag* extra = findExtra(program, flag)) {
            bool takesValue = !extra->valueHint.empty();
            // "--names A,B" takes the value, while "--names --headless" leaves the next argument
            // to be read as a flag. A value such as "-1" therefore cannot be given to an optional
            // flag.
            if (takesValue && extra->valueOptional) takesValue = value() != nullptr && value()[0] != '-';
            if (takesValue && !value()) return missing(extra->needs.c_str());
            if (extra->take && !extra->take(takesValue ? value() : nullptr))
                return missing(extra->needs.c_str());
            if (takesValue) ++i;
        } else {
            result.error = "unknown flag " + std::string(flag);
            return result;
        }
    }
    return result;
}

}  // namespace easel
