/*
 * Runs timed and per-frame callbacks from one update(dt): it scales dt, calls the updaters in
 * priority order, then advances the timers. Both passes walk a copy of their list, so a callback
 * can add or remove entries; an alive flag makes a removal count at once, and the frame stamp
 * addedAt holds a new entry back until advanceFrame() has been called. Targets are plain pointers
 * compared by identity and retained just around a callback.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace easel {
namespace {

constexpr float kDueTolerance = 1e-5f;  // float sums of frame times reach an interval only roughly
// Time beyond the cap stays in elapsed: a 0.01 s timer given a 1 s frame fires 16 times and
// carries about 0.84 s into the next update.
constexpr int kMaxFiresPerUpdate = 16;  // catch-up cap after a very long frame

}  // namespace

struct Scheduler::Timer {
    Callback callback;
    Ref* target = nullptr;
    std::string key;
    float interval = 0.0f;
    unsigned repeat = 0;
    float delay = 0.0f;
    float elapsed = 0.0f;
    unsigned fired = 0;
    bool delayDone = false;
    std::uint64_t addedAt = 0;
    bool paused = false;
    bool alive = true;
};

struct Scheduler::Updater {
    Callback callback;
    Ref* target = nullptr;
    int priority = 0;
    std::uint64_t order = 0;
    std::uint64_t addedAt = 0;
    bool paused = false;
    bool alive = true;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    for (const std::shared_ptr<Timer>& timer : timers_) {
        if (timer->target == target && timer->key == key) {
            timer->callback = std::move(callback);
            timer->interval = std::max(interval, 0.0f);
            timer->repeat = repeat;
            timer->delay = std::max(delay, 0.0f);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(interval, 0.0f);
    timer->repeat = repeat;
    timer->delay = std::max(delay, 0.0f);
    // With a delay, the first fire comes after the delay alone and the interval counts from there:
    // delay 1 and interval 0.2 fire at 1.0, 1.2 and 1.4. Without one, the first fire waits a full
    // interval.
    timer->delayDone = timer->delay <= 0.0f;
    timer->addedAt = frame_;
    timer->paused = paused;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    const auto it = std::find_if(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& timer) {
        return timer->target == target && timer->key == key;
    });
    if (it == timers_.end()) return;
    (*it)->alive = false;
    timers_.erase(it);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& timer) {
        return timer->target == target && timer->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    // Null is exempt because null targets compare equal, so a second engine-owned updater would
    // push out the first.
    if (target != nullptr) unscheduleUpdate(target);
    auto updater = std::make_shared<Updater>();
    updater->callback = std::move(callback);
    updater->target = target;
    updater->priority = priority;
    updater->order = nextOrder_++;
    updater->addedAt = frame_;
    updater->paused = paused;
    // upper_bound gives the place behind equal priorities, which keeps registration order: adding
    // 0 to -5, 0, 3 puts it after the existing 0.
    const auto at =
        std::upper_bound(updaters_.begin(), updaters_.end(), priority,
                         [](int p, const std::shared_ptr<Updater>& other) { return p < other->priority; });
    updaters_.insert(at, std::move(updater));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    const auto it =
        std::find_if(updaters_.begin(), updaters_.end(),
                     [&](const std::shared_ptr<Updater>& updater) { return updater->target == target; });
    if (it == updaters_.end()) return;
    (*it)->alive = false;
    updaters_.erase(it);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    // Without this return, null would match engine-owned entries and drop them.
    if (target == nullptr) return;
    for (const auto& timer : timers_) {
        if (timer->target == target) timer->alive = false;
    }
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& timer) { return !timer->alive; });
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (const auto& timer : timers_) timer->alive = false;
    for (const auto& updater : updaters_) updater->alive = false;
    timers_.clear();
    updaters_.clear();
}

// A paused timer gains no elapsed time, so after resumeTarget() it waits just for what was left.
void Scheduler::pauseTarget(const Ref* target) {
    for (const auto& timer : timers_) {
        if (timer->target == target) timer->paused = true;
    }
    for (const auto& updater : updaters_) {
        if (updater->target == target) updater->paused = true;
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    for (const auto& timer : timers_) {
        if (timer->target == target) timer->paused = false;
    }
    for (const auto& updater : updaters_) {
        if (updater->target == target) updater->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    for (const auto& timer : timers_) {
        if (timer->target == target) return timer->paused;
    }
    for (const auto& updater : updaters_) {
        if (updater->target == target) return updater->paused;
    }
    return false;
}

void Scheduler::fire(Timer& timer, float elapsed) {
    // Keep the target and the callback alive through a callback that removes them.
    RefPtr<Ref> keep(timer.target);
    // The copy matters because schedule() with the same key overwrites timer.callback in place,
    // which would destroy the function while it runs.
    Callback callback = timer.callback;
    callback(elapsed);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    const std::uint64_t current = frame_;
    const std::vector<std::shared_ptr<Updater>> updaters = updaters_;
    for (const std::shared_ptr<Updater>& updater : updaters) {
        // Engine-owned updaters (the ActionManager) must not lose a frame.
        if (!updater->alive || updater->paused || (updater->target != nullptr && updater->addedAt >= current))
            continue;
        RefPtr<Ref> keep(updater->target);
        Callback callback = updater->callback;
        callback(dt);
    }
    // Copied after the updaters have run, so it can hold timers they have just added; the addedAt
    // test below skips those until the next frame.
    const std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (const std::shared_ptr<Timer>& timer : timers) {
        if (!timer->alive || timer->paused || timer->addedAt >= current) continue;
        timer->elapsed += dt;
        for (int fires = 0; fires < kMaxFiresPerUpdate && timer->alive; ++fires) {
            const float due = timer->delayDone ? timer->interval : timer->delay;
            if (timer->elapsed + kDueTolerance < due) break;
            // Overshoot is kept for the next wait. The tolerance can let a fire through slightly
            // early, and the clamp stops that from leaving a negative rest.
            timer->elapsed = std::max(timer->elapsed - due, 0.0f);
            timer->delayDone = true;
            ++timer->fired;
            // repeat counts the fires after the first: with 2, the third fire is the last, as 3 >
            // 2.
            const bool last = timer->repeat != kRepeatForever && timer->fired > timer->repeat;
            // Removed before the callback runs, so the callback can schedule the same key again
            // and the new timer stays. Clearing alive also ends this loop.
            if (last) unschedule(timer->key, timer->target);
            fire(*timer, due > 0.0f ? due : dt);
            if (due <= 0.0f) break;  // an every-frame timer fires once a frame
        }
    }
}

}  // namespace easel
