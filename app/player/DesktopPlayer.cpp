/*
 * Runs one windowed session from setup to exit code. Files and the simulated host come first,
 * because the overlay and the hooks refer to that host; then the window opens, the run flags are
 * applied and the game launches. Each way out passes through shutDownGame().
 */
#include "app/player/DesktopPlayer.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/player/BannerStrip.h"
#include "app/player/PlayerSetup.h"
#include "engine/host/DesktopHost.h"
#include "simhost/SimulatedHost.h"

namespace player {

int runDesktop(const easel::CommandLine& options, const PlayerFlags& flags) {
    prepareFiles(options, flags);
    std::unique_ptr<SimulatedHost> simulatedHost = startSimulatedHost(flags);

    easel::DesktopOptions desktop;
    desktop.windowPixels =
        easel::Size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
    desktop.title = "Chalkwick";
    desktop.overlay = bannerOverlay(*simulatedHost);
    // Seconds become frames at 30 a second, so 2.5 gives 75; with 0 the default limit stays.
    if (options.seconds > 0) desktop.maxFrames = std::llround(options.seconds * 30.0);
    desktop.fullscreen = flags.fullscreen;

    // Declared after simulatedHost, so it is destroyed before the object its hooks refer to.
    easel::DesktopHost host(desktop, gameHooks(*simulatedHost));
    if (!host.open()) {
        std::fprintf(stderr, "chalkwick: no window could be opened (try --headless)\n");
        shutDownGame();
        return 1;
    }
    applyRunFlags(flags);
    if (!launchGame()) {
        std::fprintf(stderr, "chalkwick: the game did not launch\n");
        shutDownGame();
        return 1;
    }
    const int status = host.run();
    // Scenes go while the window's GL context still exists, so their textures can be freed.
    shutDownGame();
    return status;
}

}  // namespace player
