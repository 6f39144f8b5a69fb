// build/bin/chalkwick: the desktop player, or with --headless the headless runner.

#include <cstdio>

#include "app/player/DesktopPlayer.h"
#include "app/player/HeadlessPlayer.h"
#include "engine/host/CommandLine.h"

int main(int argc, char** argv) {
    const easel::CommandLineResult parsed = easel::parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "chalkwick: %s\n%s", parsed.error.c_str(), easel::commandLineUsage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(easel::commandLineUsage(), stdout);
        return 0;
    }
    if (!parsed.options.headless && !parsed.options.videoFile.empty())
        std::fputs("chalkwick: --video records headless runs only (add --headless); playing without it\n", stderr);
    return parsed.options.headless ? player::runHeadless(parsed.options) : player::runDesktop(parsed.options);
}
