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
    int bannerPixels = 0;  // --banner PX: the simulated host's banner height
};

// The command line of `chalkwick`: the engine's flags, --banner, and the autoplay names.
easel::CommandLineSpec playerCommandLine(PlayerFlags& flags);

// Asset root and search folders, the writable folder and the settings store in it.
void prepareFiles(const easel::CommandLine& options);

// The simulated phone host as the bridge's transport, answering as the phone app would.
std::unique_ptr<SimulatedHost> startSimulatedHost(const PlayerFlags& flags);

// Hooks that connect a host to the game's life-cycle, the simulated host and the bridge's log.
easel::HostHooks gameHooks(SimulatedHost& simulatedHost);

// Runs the start hook and the launch steps; false when the first scene could not be built.
bool launchGame();

// Ends the game cleanly: scenes, listeners, audio and the store.
void shutDownGame();

}  // namespace player
