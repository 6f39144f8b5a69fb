#pragma once
// Runs every action of every node. Owned by the Director; nodes reach it through their own
// runAction/stop methods. A running action and its target are retained until the action ends or is
// stopped. Adding or stopping actions from inside an action (a CallFunc that stops everything or
// removes its node) is safe: removals are deferred until the update loop is done.

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"

namespace easel {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // The action first advances in the frame after the one it was added in: an action started by a
    // touch, a callback or an enter handler moves from the next frame on.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The target's running actions in the order they were added; valid until actions next change.
    std::vector<Action*> getRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    // Ends the current frame; the Director calls it once at the end of every frame.
    void advanceFrame() { ++frame_; }

  private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        std::uint64_t addedAt = 0;
        bool paused = false;
        bool alive = true;
    };
    void stopEntry(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    int updating_ = 0;
};

}  // namespace easel
