// build/bin/chalkwick: the desktop player, or with --headless the headless runner.

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/player/DesktopPlayer.h"
#include "app/player/HeadlessPlayer.h"
#include "app/player/PlayerSetup.h"
#include "engine/host/CommandLine.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // glibc raises its mmap threshold after each big free, so decoded pictures and frames (megabytes,
    // freed at every scene change) would settle in the heap and fragment it; a fixed threshold hands
    // them back to the system when freed. The decoding and writing threads would each grow an arena
    // of their own that fragments the same way; one shared arena keeps a long session flat.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
    player::PlayerFlags flags;
    const easel::CommandLineProgram program = player::playerCommandLine(flags);
    easel::CommandLineResult parsed = easel::parseCommandLine(argc, argv, program);
    if (parsed.error.empty() && flags.loops > 1 && !flags.autoplay) parsed.error = "--loops needs --autoplay";
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "chalkwick: %s\n%s", parsed.error.c_str(),
                     easel::commandLineUsage(program).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(easel::commandLineUsage(program).c_str(), stdout);
        return 0;
    }
    if (!parsed.options.headless && !parsed.options.videoFile.empty())
        std::fputs("chalkwick: --video records headless runs only (add --headless); playing without it\n",
                   stderr);
    return parsed.options.headless ? player::runHeadless(parsed.options, flags)
                                   : player::runDesktop(parsed.options, flags);
}
