#pragma once
// What the desktop and headless players share: where assets and state live, the simulated phone host,
// and the launch through the start hook.

#include <memory>
#include <string>

#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"

class SimulatedHost;

namespace player {

// The player's own flags, beside the engine's common ones.
struct PlayerFlags {
    int bannerPixels = 0;     // --banner PX: the simulated host's banner height
    int loops = 1;            // --loops N: with --autoplay, N rounds in one process (soak runs)
    std::string compiledDir;  // --compiled DIR: another folder of compiled scene files
};

// The command line of `chalkwick`: the engine's flags, --banner, --loops, --compiled, the autoplay
// names and the exit codes.
easel::CommandLineSpec playerCommandLine(PlayerFlags& flags);

// Asset root and search folders, the writable folder and the settings store in it.
void prepareFiles(const easel::CommandLine& options, const PlayerFlags& flags = {});

// The simulated phone host as the bridge's transport, answering as the phone app would.
std::unique_ptr<SimulatedHost> startSimulatedHost(const PlayerFlags& flags);

// Hooks that connect a host to the game's life-cycle, the simulated host and the bridge's log; the players
// and the game tests' driver use the same ones. A host reply (the script's `host NAME JSON`) reaches the
// game before the call returns, as a phone calling back at once, and takes along any simulated reply
// already due; the simulated host's timed answers (banner, reward video) still come on the frames' ticks.
easel::HostHooks gameHooks(SimulatedHost& simulatedHost);

// Runs the start hook and the launch steps; false when the first scene could not be built.
bool launchGame();

// Ends the game cleanly: scenes, listeners, audio and the store.
void shutDownGame();

}  // namespace player
