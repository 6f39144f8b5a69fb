#include "bench/GameTour.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/player/PlayerSetup.h"
#include "engine/director/Director.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "simhost/SimulatedHost.h"

namespace bench {
namespace {

struct TourStep {
    const char* untilScene;  // wait until this screen runs (up to `timeout` seconds)
    double timeout;
    double settle;        // then let it play this long
    const char* tapNode;  // then tap this node ("" = none)
};

// What a child does: watch the launch, press play, pick the cleaning game, play with it a little.
constexpr TourStep kTour[] = {
    {"MainMenu", 20.0, 5.0, "playBtn"},
    {"GamePlaySceneSelection", 10.0, 4.0, "btn1"},
    {"GamePlaySceneCleaning", 10.0, 6.0, ""},
};

class Tour {
  public:
    Tour(easel::HeadlessHost& host, int width, int height) : host_(host), width_(width), height_(height) {}

    void launchTimed(const std::function<void()>& launch) {
        const Clock::time_point start = Clock::now();
        launch();
        screen(host_.runningSceneClass()).setupMs = millisecondsSince(start);
    }

    // Input is part of the next frame: its time (a tap that builds a screen) is counted there.
    void input(const std::function<void()>& action) {
        const bool pendingBefore = easel::Director::instance().isSceneChangePending();
        const Clock::time_point start = Clock::now();
        action();
        const double spent = millisecondsSince(start);
        inputMs_ += spent;
        if (!pendingBefore && easel::Director::instance().isSceneChangePending()) setupMs_ = spent;
    }

    void frame() {
        easel::Director& director = easel::Director::instance();
        const std::string shown = host_.runningSceneClass();
        const bool pendingBefore = director.isSceneChangePending();
        const Clock::time_point updateStart = Clock::now();
        host_.step();
        const double update = millisecondsSince(updateStart) + inputMs_;
        inputMs_ = 0.0;
        if (!pendingBefore && director.isSceneChangePending()) setupMs_ = update;
        renderAndRecordFrame(screen(shown), update, width_, height_);

        const std::string now = host_.runningSceneClass();
        if (now != shown && setupMs_ >= 0.0) {
            screen(now).setupMs = setupMs_;
            setupMs_ = -1.0;
        }
    }

    bool untilScene(const std::string& name, double timeout) {
        const auto limit = static_cast<int>(timeout * 30.0);
        for (int i = 0; i < limit; ++i) {
            if (host_.runningSceneClass() == name && !easel::Director::instance().isSceneChangePending())
                return true;
            frame();
        }
        return host_.runningSceneClass() == name;
    }

    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0); ++i) frame();
    }

    std::vector<ScreenTimes> screens() const { return screens_; }

  private:
    ScreenTimes& screen(const std::string& name) {
        for (ScreenTimes& times : screens_)
            if (times.name == name) return times;
        screens_.push_back(ScreenTimes{});
        screens_.back().name = name;
        return screens_.back();
    }

    easel::HeadlessHost& host_;
    int width_;
    int height_;
    double inputMs_ = 0.0;
    double setupMs_ = -1.0;
    std::vector<ScreenTimes> screens_;
};

}  // namespace

std::vector<ScreenTimes> benchGameTour(int width, int height, bool& completed, std::string& problem) {
    completed = false;
    const std::filesystem::path state =
        std::filesystem::temp_directory_path() / ("chalkwick-bench-" + std::to_string(::getpid()));
    easel::CommandLine options;
    options.headless = true;
    options.stateDir = state.string();
    options.windowWidth = width;
    options.windowHeight = height;
    player::prepareFiles(options);
    std::unique_ptr<SimulatedHost> simulated = player::startSimulatedHost(player::PlayerFlags{});
    easel::HeadlessOptions hostOptions;
    hostOptions.windowPixels = easel::Size(float(width), float(height));
    hostOptions.echoLogs = false;
    easel::HeadlessHost host(hostOptions, player::gameHooks(*simulated));
    host.install();

    Tour tour(host, width, height);
    bool launched = false;
    tour.launchTimed([&launched] { launched = player::launchGame(); });
    if (!launched) {
        problem = "the game did not launch";
    } else {
        completed = true;
        for (const TourStep& step : kTour) {
            if (!tour.untilScene(step.untilScene, step.timeout)) {
                problem = std::string("never reached ") + step.untilScene + " (stuck on " +
                          host.runningSceneClass() + ")";
                completed = false;
                break;
            }
            tour.play(step.settle);
            if (step.tapNode[0] == '\0') continue;
            const easel::Node* node = host.findNode(step.tapNode);
            if (node == nullptr) {
                problem = std::string("no node \"") + step.tapNode + "\" on " + step.untilScene;
                completed = false;
                break;
            }
            tour.input([&host, node] { host.tap(easel::HeadlessHost::worldCentre(node)); });
        }
    }
    std::vector<ScreenTimes> screens = tour.screens();
    player::shutDownGame();
    std::error_code error;
    std::filesystem::remove_all(state, error);
    return screens;
}

}  // namespace bench
