#pragma once
// What the desktop and headless players share: where assets and state live, the simulated phone host,
// and the launch through the start hook.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"

class SimulatedHost;

namespace player {

// The player's own flags, beside the engine's common ones.
struct PlayerFlags {
    bool autoplay = false;                   // --autoplay [NAME,...]: the bots play the activities
    std::vector<std::string> autoplayNames;  // empty: all of them, in hub order
    int bannerPixels = 0;                    // --banner PX: the simulated host's banner height
    int loops = 1;              // --loops N: with --autoplay, N rounds in one process (soak runs)
    std::string compiledDir;    // --compiled DIR: another folder of compiled scene files
    bool parentalGate = false;  // --parental-gate: a grown-up gate before every address, for this run
    bool fullscreen = false;    // --fullscreen: the desktop player starts in full screen
    bool keepAspect = false;    // --keep-aspect: the picture keeps its shape, with bars round it
};

// The classroom's wall, the colour of the bars round a picture that keeps its aspect.
inline constexpr easel::Color3B kWallColor{255, 233, 199};

// The command line of `chalkwick`: the engine's flags, --autoplay, --banner, --loops, --compiled,
// --parental-gate, --fullscreen, --keep-aspect, the autoplay names and the exit codes.
easel::CommandLineProgram playerCommandLine(PlayerFlags& flags);

// Asset root and search folders, the writable folder and the settings store in it. Without --assets
// the player looks beside itself first (an installed game: ../share/chalkwick from its program), then
// in the build tree it was built in.
void prepareFiles(const easel::CommandLine& options, const PlayerFlags& flags = {});

// Where an installed player keeps its assets and compiled scenes; nullopt when this program is not
// installed (it runs from a build tree).
struct InstalledData {
    std::string assetRoot;
    std::string compiledDir;
};
std::optional<InstalledData> installedData();

// What the flags ask of the screen (the letterbox) and of the game (the gate); after the host has
// made its view.
void applyRunFlags(const PlayerFlags& flags);

// The simulated phone host as the bridge's transport, answering as the phone app would.
std::unique_ptr<SimulatedHost> startSimulatedHost(const PlayerFlags& flags);

// Hooks that connect a host to the game's life-cycle, the simulated host and the bridge's log; the players
// and the game tests' driver use the same ones. A host reply (the script's `host NAME JSON`) reaches the
// game before the call returns, as a phone calling back at once, and takes along any simulated reply
// already due; the simulated host's timed answers (banner, reward video) still come on the frames' ticks.
easel::HostHooks gameHooks(SimulatedHost& simulatedHost);

// Installs the screen capture's drawing half, runs the start hook and the launch steps; false when the
// first scene could not be built.
bool launchGame();

// Ends the game cleanly: scenes, listeners, audio and the store.
void shutDownGame();

}  // namespace player
