#pragma once
// Per-frame work: keyed timers per target, and per-frame updaters ordered by priority (the
// ActionManager runs first; timelines and physics register their own). Owned by the Director.
//
// Targets are not retained; whoever schedules for a target must unschedule before it dies (Node does
// so in cleanup and in its destructor). A target is retained while its callback runs, so a callback
// that removes its own node does not free it underneath itself. Work added during a frame starts in
// the next one; removals take effect at once, even during an update.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace easel {

class Ref;

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    static constexpr int kSystemPriority = -1000000;  // the ActionManager's

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires every `interval` seconds (0 = every frame), after an initial `delay`, `repeat` more times
    // after the first (kRepeatForever = until unscheduled). The callback gets the time since it last
    // fired. Scheduling an existing (target, key) replaces it. Time that overshoots an interval
    // carries over, so a 0.2 s timer on 1/30 s frames fires every 6 frames without drift.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused, const std::string& key) {
        schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
    }
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Called every frame with dt; lower priority first, equal ones in registration order. One
    // updater per target (registering again replaces it). A null target is engine-owned: any number,
    // and it runs from the very next update.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(const Ref* target);

    // Timers and updater of the target.
    void unscheduleAllForTarget(const Ref* target);
    // Everything, including system updaters; for resets between tests.
    void unscheduleAll();
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Multiplies dt (1 = real time); the fade and everything else follow it.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);
    // Ends the current frame; the Director calls it once at the end of every frame. Timers and
    // updaters added during a frame start counting in the next.
    void advanceFrame() { ++frame_; }

  private:
    struct Timer;
    struct Updater;
    void fire(Timer& timer, float elapsed);

    // Shared so an update can walk a copy while callbacks add and remove entries.
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Updater>> updaters_;  // by priority, then registration
    std::uint64_t frame_ = 0;
    std::uint64_t nextOrder_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace easel
