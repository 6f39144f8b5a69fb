// build/bin/chalkwick: the desktop player, or with --headless the headless runner.

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/player/DesktopPlayer.h"
#include "app/player/HeadlessPlayer.h"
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
    const easel::CommandLineResult parsed = easel::parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "chalkwick: %s\n%s", parsed.error.c_str(), easel::commandLineUsage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(easel::commandLineUsage(), stdout);
        return 0;
    }
    return parsed.options.headless ? player::runHeadless(parsed.options) : player::runDesktop(parsed.options);
}
