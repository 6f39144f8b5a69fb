#pragma once
// The players' common flags. Parsing never exits: errors come back as text for the caller to print.
// Paths come back absolute, resolved against the working directory.

#include <optional>
#include <string>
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
    int bannerPixels = 0;                    // --banner PX: the simulated host's banner height
    double seconds = -1;                     // --seconds N: stop after N simulated seconds (< 0: no limit)
    std::string framesDir;                   // --frames DIR
    double every = 1.0;                      // --every S: seconds between frames written
    bool autoplay = false;                   // --autoplay [NAME,...]
    std::vector<std::string> autoplayNames;  // empty: every activity
    bool help = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the flags were good
};

CommandLineResult parseCommandLine(int argc, const char* const argv[]);
const char* commandLineUsage();

}  // namespace easel
