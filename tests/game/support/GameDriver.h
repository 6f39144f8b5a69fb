#pragma once
// Runs the real game headless for scenario tests: a temporary writable folder with its own settings
// store, the shipped assets plus the compiled scene files, the headless host (fixed 1/30 s frames,
// recorded sounds and log lines) and the simulated phone host answering the bridge, joined by the
// player's own host hooks (player::gameHooks: a `host` reply reaches the game at once).
//
// One driver per test. Construction prepares everything but launches nothing (it installs the way back
// from an activity to the hub, as a launch does), so a test can seed the store as a previous run would
// have left it, or run a scene of its own with runScene().

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/base/Geometry.h"
#include "engine/event/EventDispatcher.h"
#include "engine/host/HeadlessHost.h"
#include "simhost/SimulatedHost.h"

namespace easel {
class Node;
class Scene;
}  // namespace easel

namespace game_test {

struct DriverOptions {
    easel::Size windowPixels{960.0f, 640.0f};
    // The simulated phone's banner height in device pixels; 0 = the host has no banner.
    int bannerHeight = 0;
    // Folders searched before the compiled scene files (test copies of shipped files).
    std::vector<std::string> overrideFolders;
    // The search folders a launch adds, for tests that run scenes of their own without launching.
    bool appSearchPaths = false;
    // Runs after every frame, after the player's own (frame output), with the simulated time.
    std::function<void(double time)> afterFrame;
};

// One bridge message as sent: its name and its parameters as compact JSON ("" when it had none).
struct SentMessage {
    std::string name;
    std::string params;
    bool operator==(const SentMessage&) const = default;
};

class GameDriver {
  public:
    explicit GameDriver(DriverOptions options = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // The start hook, then the application's launch, as a host does when the surface exists; false
    // when the first scene could not be built.
    bool launch();
    // Runs a scene of the test's own as the first scene, without launching the game.
    void runScene(easel::Scene* scene);

    void step() { host_->step(); }
    void advance(double seconds) { host_->advance(seconds); }
    // Steps until the condition holds or the timeout passes; the simulated time it held at, or nullopt.
    template <typename Condition>
    std::optional<double> advanceUntil(Condition condition, double timeoutSeconds);
    double time() const { return host_->time(); }

    easel::HeadlessHost& host() { return *host_; }
    SimulatedHost& phone() { return *phone_; }
    std::string sceneClass() const { return host_->runningSceneClass(); }
    // The layer of the running scene (its first child that is a layer class of the game), or nullptr.
    easel::Node* runningLayer() const;
    easel::Node* findNode(const std::string& path) const { return host_->findNode(path); }
    // Taps the centre of the node's world box; false when there is no such node.
    bool tapNode(const std::string& path);
    void tap(const easel::Vec2& point) { host_->tap(point); }
    // One finger by its own id, so two-finger play can be replayed: the host's touchDown/Move/Up use one
    // finger at a time, a fresh id each.
    void finger(easel::TouchPhase phase, int id, const easel::Vec2& point);

    std::vector<SentMessage> messages() const;
    std::vector<SentMessage> messagesNamed(const std::string& name) const;
    void clearMessages();
    const std::vector<easel::AudioCallRecord>& sounds() const { return host_->sounds()->calls(); }
    // The music volumes set, in order.
    std::vector<float> volumes() const;
    const std::vector<std::string>& logs() const { return host_->logs(); }
    bool logged(const std::string& line) const;

    const std::filesystem::path& stateFolder() const { return stateFolder_; }
    std::string settingsPath() const { return (stateFolder_ / "settings.db").string(); }

  private:
    DriverOptions options_;
    std::filesystem::path stateFolder_;
    std::unique_ptr<SimulatedHost> phone_;
    std::unique_ptr<easel::HeadlessHost> host_;
};

template <typename Condition>
std::optional<double> GameDriver::advanceUntil(Condition condition, double timeoutSeconds) {
    const double end = time() + timeoutSeconds;
    while (time() <= end) {
        if (condition()) return time();
        step();
    }
    return std::nullopt;
}

}  // namespace game_test
