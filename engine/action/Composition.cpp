/*
 * Combines actions by translating the parent's progress into progress for its children. Sequence,
 * Spawn and Repeat get their total duration in init() and drive children through update(), so the
 * children's own elapsed time plays no part; RepeatForever has no end and forwards step() instead.
 * A child may run code that stops the parent, which sets target_ to null, so the loops test
 * target_ between children before going on. Children are started with the parent's target, and
 * stop() is passed down before the parent clears its own.
 */
#include "engine/action/Composition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace easel {
namespace {

std::vector<RefPtr<FiniteTimeAction>> keepActions(const std::vector<FiniteTimeAction*>& actions,
                                                  const char* what) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            Log::warning("%s: skipping a missing action", what);
            continue;
        }
        kept.emplace_back(action);
    }
    return kept;
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    return makeAutoreleased<Sequence>(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = keepActions(actions, "Sequence");
    float total = 0.0f;
    starts_.clear();
    for (const RefPtr<FiniteTimeAction>& action : actions_) {
        // Each start is the sum of the durations before it: parts of 1, 0 and 2 s start at 0, 1
        // and 1, for a total of 3.
        starts_.push_back(total);
        total += action->getDuration();
    }
    started_.assign(actions_.size(), false);
    setDuration(total);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    started_.assign(actions_.size(), false);
    // -1 means no part has been entered yet; update() then begins its catch-up at part 0.
    current_ = -1;
}

void Sequence::stop() {
    // Only the current part gets stop(); parts passed on the way forward were finished with
    // update(1) alone.
    if (current_ >= 0 && started_[static_cast<std::size_t>(current_)])
        actions_[static_cast<std::size_t>(current_)]->stop();
    current_ = -1;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (actions_.empty() || target_ == nullptr) return;
    const int count = static_cast<int>(actions_.size());
    const float time = t * getDuration();
    // At or past the total no part matches below, so the last one takes the time. This also covers
    // a total of 0, where a single update runs every part.
    int index = count - 1;
    for (int i = 0; i < count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // The strict comparison passes over a zero-length part unless it is last or time is
        // negative. With parts of 1, 0 and 2 s, time 1 selects the third, and the catch-up loop
        // below completes the first two.
        if (time < starts_[k] + actions_[k]->getDuration()) {
            index = i;
            break;
        }
    }
    // Parts may stop everything (a callback that stops the node's actions): check after each one.
    auto start = [this](int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // The flag stays set when time runs backwards, so a part entered again keeps the start
        // state it captured the first time.
        if (!started_[k]) {
            started_[k] = true;
            actions_[k]->startWithTarget(target_);
        }
    };
    if (index > current_) {
        // Begins at the current part, which may not have reached its end yet. Parts that a long
        // frame jumps over are still started and completed in order, so a callback between two
        // moves is not lost.
        for (int i = std::max(current_, 0); i < index; ++i) {
            start(i);
            actions_[static_cast<std::size_t>(i)]->update(1.0f);
            if (target_ == nullptr) return;
        }
    } else if (index < current_) {
        // An ease can run time backwards: undo the later parts.
        for (int i = current_; i > index; --i) {
            if (started_[static_cast<std::size_t>(i)]) actions_[static_cast<std::size_t>(i)]->update(0.0f);
            if (target_ == nullptr) return;
        }
    }
    // Set before the part starts, so that a stop() arriving from inside its startWithTarget()
    // reaches that part.
    current_ = index;
    start(index);
    if (target_ == nullptr) return;
    const std::size_t k = static_cast<std::size_t>(index);
    const float duration = actions_[k]->getDuration();
    // With parts of 1 and 2 s, t = 0.5 gives time 1.5, so the second part gets (1.5 - 1) / 2 =
    // 0.25.
    float local = duration > 0.0f ? (time - starts_[k]) / duration : 1.0f;
    // Overshooting eases may extrapolate the first and last parts; inner parts stay in range.
    const bool mayUndershoot = index == 0;
    const bool mayOvershoot = index == count - 1;
    if (!mayUndershoot) local = std::max(local, 0.0f);
    if (!mayOvershoot) local = std::min(local, 1.0f);
    if (duration <= 0.0f) local = 1.0f;
    actions_[k]->update(local);
}

// --- Spawn ---

Spawn* Spawn::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    return makeAutoreleased<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = keepActions(actions, "Spawn");
    float longest = 0.0f;
    for (const RefPtr<FiniteTimeAction>& action : actions_)
        longest = std::max(longest, action->getDuration());
    setDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (const RefPtr<FiniteTimeAction>& action : actions_) {
        // Starting an earlier part may have stopped this action; the remaining parts must not
        // start then.
        if (target_ == nullptr) return;
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (const RefPtr<FiniteTimeAction>& action : actions_) action->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t * getDuration();
    for (const RefPtr<FiniteTimeAction>& action : actions_) {
        if (target_ == nullptr) return;
        const float duration = action->getDuration();
        float local = 1.0f;
        // Shorter parts hold at 1 while longer ones go on: with 1 and 2 s, t = 0.75 gives 1 and
        // 0.75. Past the end every timed part gets t itself, so an overshoot of 1.1 reaches them
        // all equally.
        if (duration > 0.0f) local = t > 1.0f ? t : std::min(time / duration, 1.0f);
        action->update(local);
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        Log::warning("Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    // A count of 0 is raised to 1, so the inner action runs at least once.
    times_ = std::max(times, 1u);
    setDuration(action->getDuration() * static_cast<float>(times_));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (target_ == nullptr) return;
    const float innerDuration = inner_->getDuration();
    unsigned reached = times_;
    float local = 1.0f;
    // At the end, or with a zero-length inner action, the defaults above stand and all remaining
    // rounds complete in this call.
    if (t < 1.0f && innerDuration > 0.0f) {
        // The whole part counts finished rounds and the rest is progress in the current one: 4
        // rounds at t = 0.6 give 2.4, so 2 are done and the third is at 0.4.
        const float rounds = std::max(t, 0.0f) * static_cast<float>(times_);
        reached = std::min(static_cast<unsigned>(std::floor(rounds)), times_);
        local = rounds - static_cast<float>(reached);
    }
    // completed_ never falls within a run, so an ease that moves backwards does not undo finished
    // rounds.
    while (completed_ < reached) {
        inner_->update(1.0f);
        ++completed_;
        if (target_ == nullptr) return;
        // Each new round captures its start state afresh. After the last round there is no
        // restart, and the inner action stays at its end state.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(local);
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return makeAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) {
        Log::warning("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (target_ == nullptr) return;
    inner_->step(dt);
    // A frame may end several short cycles; cap the catch-up so a huge frame cannot spin.
    for (int round = 0; round < 64 && inner_->isDone() && target_ != nullptr; ++round) {
        // Read before the restart, which resets the elapsed time to 0. A 0.25 s frame on a 0.1 s
        // cycle leaves 0.15, then 0.05, which goes into the third round.
        const float excess = std::max(inner_->getElapsed() - inner_->getDuration(), 0.0f);
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0.0f) break;  // a zero-length cycle runs once a frame
        inner_->step(excess);
    }
}

void RepeatForever::update(float t) {
    if (target_ != nullptr) inner_->update(t);
}

}  // namespace easel
