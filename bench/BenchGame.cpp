/*
 * Builds a complete headless game for a bench in its constructor and takes it apart in the
 * destructor; launch is a separate step, so nothing plays until it is called.
 */
#include "bench/BenchGame.h"

#include <unistd.h>

#include "app/player/PlayerSetup.h"
#include "engine/host/CommandLine.h"
#include "simhost/SimulatedHost.h"

namespace bench {

BenchGame::BenchGame(const std::string& tag, const std::function<void(easel::HostHooks&)>& adjustHooks)
    : state_(std::filesystem::temp_directory_path() /
             ("chalkwick-" + tag + "-" + std::to_string(::getpid()))) {
    std::error_code error;
    // A folder left by an earlier process with the same id would bring old settings in.
    std::filesystem::remove_all(state_, error);
    easel::CommandLine options;
    options.headless = true;
    options.stateDir = state_.string();
    player::prepareFiles(options);
    simulated_ = player::startSimulatedHost(player::PlayerFlags{});
    easel::HostHooks hooks = player::gameHooks(*simulated_);
    if (adjustHooks) adjustHooks(hooks);
    easel::HeadlessOptions hostOptions;
    hostOptions.echoLogs = false;
    host_ = std::make_unique<easel::HeadlessHost>(hostOptions, hooks);
    host_->install();
}

BenchGame::~BenchGame() {
    // Closes the settings store before its folder is deleted, while both hosts still exist.
    player::shutDownGame();
    std::error_code error;
    std::filesystem::remove_all(state_, error);
}

bool BenchGame::launch() { return player::launchGame(); }

}  // namespace bench
