/*
 * Plays the game through with the autoplay bot, either timing and rendering each frame or only
 * measuring how fast the simulation runs. For a timed tour the host's frame hooks call a frame
 * clock, which splits the wall time into input, step and render and files it under the screen
 * shown when the frame began. The clock outlives the game, so its samples are copied out after the
 * game has been shut down.
 */
#include "bench/GameTour.h"

#include <functional>

#include "bench/BenchGame.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Graphics.h"
#include "tools/autoplay/Autoplay.h"

namespace bench {
namespace {

// Times every frame as the host runs it. The time between two frames (the bot's taps, and the screens
// they build) is part of the next frame, as it would be on a phone.
class FrameClock {
  public:
    // Holds a reference to the caller's pointer, not a host: the clock is made first, and the
    // pointer must be filled before the launch or a frame.
    FrameClock(easel::HeadlessHost*& host, int width, int height)
        : host_(host), width_(width), height_(height) {}

    void launchTimed(const std::function<void()>& launch) {
        const Clock::time_point start = Clock::now();
        launch();
        screen(host_->runningSceneClass()).setupMs = millisecondsSince(start);
        // Restarting the gap here keeps the launch out of the first frame's input time; it is
        // already counted as set-up.
        lastEnd_ = Clock::now();
    }

    void beforeFrame() {
        const easel::Director& director = easel::Director::instance();
        frameStart_ = Clock::now();
        inputMs_ = std::chrono::duration<double, std::milli>(frameStart_ - lastEnd_).count();
        // The whole frame is charged to this screen, even if the step below moves on to another.
        shown_ = host_->runningSceneClass();
        pendingAtStart_ = director.isSceneChangePending();
        // A tap since the last frame built the next screen.
        if (!pendingAtEnd_ && pendingAtStart_) setupMs_ = inputMs_;
    }

    void afterFrame(double time) {
        const easel::Director& director = easel::Director::instance();
        const double stepMs = millisecondsSince(frameStart_);
        // The change was asked for during the step itself, so the full step time stands as the
        // next screen's set-up time.
        if (!pendingAtStart_ && director.isSceneChangePending()) setupMs_ = stepMs;
        const std::size_t index = screenIndex(shown_);
        // The gap before the frame counts as update: 2 ms of taps and a 3 ms step are recorded as
        // 5 ms.
        renderAndRecordFrame(screens_[index], inputMs_ + stepMs, width_, height_);
        TourFrame frame;
        frame.gameSeconds = time;
        frame.frameMs = screens_[index].frameMs.back();
        frame.updateMs = screens_[index].updateMs.back();
        frame.renderMs = screens_[index].renderMs.back();
        if (const easel::Renderer* renderer = easel::Graphics::instance().renderer()) {
            frame.uploadMs = renderer->lastFrameStats().uploadMs;
            frame.uploads = renderer->lastFrameStats().uploads;
        }
        frame.fadeOpacity = director.getFadeOverlayOpacity();
        frame.screen = index;
        frames_.push_back(frame);
        const std::string now = host_->runningSceneClass();
        // A measured set-up time is held until the running class really changes, which may be many
        // frames after the request. A screen visited again keeps its slowest set-up, and going
        // back to -1 stops the same figure from being given to a later screen.
        if (now != shown_ && setupMs_ >= 0.0) {
            screen(now).setupMs = std::max(screen(now).setupMs, setupMs_);
            setupMs_ = -1.0;
        }
        pendingAtEnd_ = director.isSceneChangePending();
        // A photo being written is waited for here, outside every frame, as the host would right after.
        easel::Director::instance().finishBackgroundWork();
        // Taken last, so that rendering, bookkeeping and the wait above do not leak into the next
        // frame's input time.
        lastEnd_ = Clock::now();
    }

    std::vector<ScreenTimes> screens() const { return screens_; }
    std::vector<TourFrame> frames() const { return frames_; }

  private:
    // Finds the screen by name or adds it at the end. Frames store the index because it stays
    // valid when the vector grows, where a reference would not.
    std::size_t screenIndex(const std::string& name) {
        for (std::size_t i = 0; i < screens_.size(); ++i)
            if (screens_[i].name == name) return i;
        screens_.push_back(ScreenTimes{});
        screens_.back().name = name;
        return screens_.size() - 1;
    }
    ScreenTimes& screen(const std::string& name) { return screens_[screenIndex(name)]; }

    easel::HeadlessHost*& host_;
    int width_;
    int height_;
    Clock::time_point frameStart_;
    Clock::time_point lastEnd_ = Clock::now();
    double inputMs_ = 0.0;
    double setupMs_ = -1.0;
    bool pendingAtStart_ = false;
    bool pendingAtEnd_ = false;
    std::string shown_;
    std::vector<ScreenTimes> screens_;
    std::vector<TourFrame> frames_;
};

struct PlayThrough {
    bool completed = false;
    std::string report;
    double simulatedSeconds = 0.0;
};

// Launch, then the bot plays every activity; `clock` (when given) sees every frame.
PlayThrough playThrough(FrameClock* clock, easel::HeadlessHost*& hostSlot,
                        const std::vector<std::string>& activities) {
    PlayThrough result;
    {
        BenchGame game("bench", [clock](easel::HostHooks& hooks) {
            if (clock == nullptr) return;
            // The clock starts before the game's own tick, which therefore counts in the step. The
            // old hook is copied into the new one, as the assignment overwrites it.
            hooks.beforeFrame = [clock, tick = hooks.beforeFrame](float dt) {
                clock->beforeFrame();
                tick(dt);
            };
            hooks.afterFrame = [clock](double time) { clock->afterFrame(time); };
        });
        easel::HeadlessHost& host = game.host();
        // Must come before the launch, since the clock reads the running scene through this slot.
        hostSlot = &host;

        bool launched = false;
        if (clock != nullptr)
            clock->launchTimed([&launched, &game] { launched = game.launch(); });
        else
            launched = game.launch();
        if (!launched) {
            result.report = "the game did not launch\n";
        } else {
            result.completed = runAutoplay(host, activities, result.report);
        }
        // Read inside the block, while the host still exists; the game is shut down at the closing
        // brace.
        result.simulatedSeconds = host.time();
    }
    hostSlot = nullptr;
    return result;
}

}  // namespace

TourResult benchGameTour(int width, int height, const std::vector<std::string>& activities) {
    easel::HeadlessHost* host = nullptr;
    FrameClock clock(host, width, height);
    const PlayThrough played = playThrough(&clock, host, activities);
    TourResult result;
    result.screens = clock.screens();
    result.frames = clock.frames();
    result.completed = played.completed;
    result.report = played.report;
    result.simulatedSeconds = played.simulatedSeconds;
    return result;
}

// With no clock the hooks stay as they are and nothing is rendered here. The wall time covers
// set-up, launch and shutdown as well as play.
SimulationSpeed benchSimulation() {
    easel::HeadlessHost* host = nullptr;
    const Clock::time_point start = Clock::now();
    const PlayThrough played = playThrough(nullptr, host, {});
    SimulationSpeed speed;
    speed.wallSeconds = millisecondsSince(start) / 1000.0;
    speed.completed = played.completed;
    speed.simulatedSeconds = played.simulatedSeconds;
    return speed;
}

}  // namespace bench
