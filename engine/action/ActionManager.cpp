/*
 * Keeps running actions and their targets in one vector and steps each live, unpaused entry once
 * per update. Stopping marks an entry dead at once, but compact() erases it only when no update is
 * in progress, so indices stay valid while a step adds or stops actions. Loops that can call into
 * an action go by index and re-read the size, since such a call may append entries and reallocate
 * the vector. New entries carry the current frame number and stay still until advanceFrame() has
 * moved past it.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <iterator>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace easel {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    for (const Entry& entry : entries_) {
        // Only live entries count, so an action stopped earlier in this update can be started
        // again before its dead entry is erased.
        if (entry.alive && entry.action.get() == action) {
            Log::error("an action can run on one node at a time; ignoring the second runAction");
            return;
        }
    }
    Entry entry;
    entry.action = action;
    entry.target = target;
    entry.addedAt = frame_;
    entry.paused = paused;
    entries_.push_back(std::move(entry));
    // Runs after the entry is stored, so the action is already retained and can be found if
    // starting it calls back into the manager.
    action->startWithTarget(target);
}

void ActionManager::stopEntry(Entry& entry) {
    if (!entry.alive) return;
    // Cleared before stop() runs, so a nested removal skips this entry and stop() is not called
    // twice.
    entry.alive = false;
    RefPtr<Action> action = entry.action;  // the entry may move while stop() runs
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].alive && entries_[i].action.get() == action) {
            stopEntry(entries_[i]);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].alive && entries_[i].target.get() == target) stopEntry(entries_[i]);
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        // Ends at the first match, the earliest added; other actions with the same tag keep
        // running.
        if (entry.alive && entry.target.get() == target && entry.action->getTag() == tag) {
            stopEntry(entry);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.alive && entry.target.get() == target && entry.action->getTag() == tag) stopEntry(entry);
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < entries_.size(); ++i) stopEntry(entries_[i]);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_) {
        if (entry.alive && entry.target.get() == target && entry.action->getTag() == tag)
            return entry.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [target](const Entry& entry) { return entry.alive && entry.target.get() == target; }));
}

std::vector<Action*> ActionManager::getRunningActionsInTarget(const Node* target) const {
    std::vector<Action*> actions;
    for (const Entry& entry : entries_)
        if (entry.alive && entry.target.get() == target) actions.push_back(entry.action.get());
    return actions;
}

void ActionManager::pauseTarget(Node* target) {
    for (Entry& entry : entries_) {
        // Marks existing entries only; an action added later follows its own paused argument.
        if (entry.target.get() == target) entry.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target.get() == target) entry.paused = false;
    }
}

void ActionManager::update(float dt) {
    ++updating_;
    // Entries added in this frame (appended meanwhile, too) wait for the next one.
    const std::uint64_t current = frame_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // An action added in frame 7 is skipped while current is 7 and first steps when it is 8.
        if (!entries_[i].alive || entries_[i].paused || entries_[i].addedAt >= current) continue;
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target = entries_[i].target;
        action->step(dt);
        // step() may have stopped it (and appended others, moving the vector).
        if (entries_[i].alive && entries_[i].action == action && action->isDone()) stopEntry(entries_[i]);
    }
    --updating_;
    compact();
}

void ActionManager::compact() {
    // A count, not a flag, so a nested update leaves erasing to the outermost one.
    if (updating_ > 0) return;
    // Dropping an entry may free its node, whose destructor may call back in: finish the vector first.
    std::vector<Entry> dead;
    // Stable, because getRunningActionsInTarget promises the order of adding: A, dead B, C becomes
    // A, C, B.
    auto firstDead =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; });
    std::move(firstDead, entries_.end(), std::back_inserter(dead));
    entries_.erase(firstDead, entries_.end());
}

}  // namespace easel
