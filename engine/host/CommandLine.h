#pragma once
// The hosts' common flags, plus any a program adds of its own (ExtraFlag). Parsing never exits:
// errors come back as text for the caller to print. Paths come back absolute, resolved against the
// working directory.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace easel {

struct CommandLine {
    bool headless = false;
    std::string stateDir;    // --state DIR: the writable folder
    std::string scriptFile;  // --script FILE
    std::string dumpFile;    // --dump FILE
    std::string assetRoot;   // --assets DIR: overrides the built-in asset root
    int windowWidth = 960;   // --window W H: screen size in pixels
    int windowHeight = 640;
    double seconds = -1;    // --seconds N: stop after N simulated seconds (< 0: no limit)
    std::string framesDir;  // --frames DIR
    double every = 1.0;     // --every S: seconds between frames written
    std::string videoFile;  // --video FILE: the headless run as a video, 30 fps with sound
    bool help = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the flags were good
};

// A flag of the program's own, such as "--margin PX".
struct ExtraFlag {
    std::string name;       // "--margin"
    std::string valueHint;  // "PX"; empty: the flag takes no value
    std::string needs;      // what the value must be, for the error: "a height in pixels"
    // Takes the value (nullptr for a flag without one, or an optional one left out); false refuses it.
    std::function<bool(const char* value)> take;
    // The value may be left out: the next argument is the value only when it does not start with '-'
    // ("--names [A,B]"). Listed as "[--names [A,B]]".
    bool valueOptional = false;
};

// What a program adds to the common flags: its name, its own flags, and notes for its usage.
struct CommandLineProgram {
    std::string name = "easel";
    std::vector<ExtraFlag> extras;
    std::string notes;  // lines after the flags (what the program's names mean)
};

CommandLineResult parseCommandLine(int argc, const char* const argv[],
                                   const CommandLineProgram& program = {});
std::string commandLineUsage(const CommandLineProgram& program = {});

// "a,b,,c" as {"a", "b", "c"}: a value listing names, empty ones left out.
std::vector<std::string> splitNames(std::string_view text);

// A whole number of pixels from `minimum` to 16384, as --window takes it (for extra flags).
bool parsePixels(const char* text, int& out, int minimum);

}  // namespace easel
