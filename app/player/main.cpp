// build/bin/chalkwick: the desktop player, or with --headless the headless runner.

#include <cstdio>

#include "app/player/DesktopPlayer.h"
#include "app/player/HeadlessPlayer.h"
#include "app/player/PlayerSetup.h"
#include "engine/host/CommandLine.h"

int main(int argc, char** argv) {
    player::PlayerFlags flags;
    // The spec's --banner handler fills flags during parsing, so flags is declared first and read
    // only afterwards.
    const easel::CommandLineSpec spec = player::playerCommandLine(flags);
    const easel::CommandLineResult parsed = easel::parseCommandLine(argc, argv, spec);
    // Exits with 2, the code a refused script also gives, as nothing has run yet; --help prints
    // the same usage to stdout and exits with 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "chalkwick: %s\n%s", parsed.error.c_str(),
                     easel::commandLineUsage(spec).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(easel::commandLineUsage(spec).c_str(), stdout);
        return 0;
    }
    // Only a warning: the windowed game still starts, without a recording.
    if (!parsed.options.headless && !parsed.options.videoFile.empty())
        std::fputs("chalkwick: --video records headless runs only (add --headless); playing without it\n", stderr);
    return parsed.options.headless ? player::runHeadless(parsed.options, flags)
                                   : player::runDesktop(parsed.options, flags);
}
