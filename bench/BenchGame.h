#pragma once
// The real game as the benches run it: headless on the fixed clock, with the players' shared set-up,
// a simulated phone host, a state folder of its own that goes with it, and no log echo.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/host/HeadlessHost.h"

class SimulatedHost;

namespace bench {

class BenchGame {
  public:
    // `tag` names the state folder (chalkwick-TAG-PID in the temporary folder); `adjustHooks` may add
    // to the game's host hooks before the host starts.
    explicit BenchGame(const std::string& tag,
                       const std::function<void(easel::HostHooks&)>& adjustHooks = {});
    // Shuts the game down and removes the state folder.
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    bool launch();
    easel::HeadlessHost& host() { return *host_; }

  private:
    std::filesystem::path state_;
    std::unique_ptr<SimulatedHost> simulated_;
    std::unique_ptr<easel::HeadlessHost> host_;
};

}  // namespace bench
