#pragma once
// The things a child drags in one stage, one record each (node, home, armed, held, done), with one pick,
// move and release path for all of them. A stage is then its table of records plus its rules: what
// happens when a record is picked, when it arrives, when it lands and when it goes home.
//
// A group is a member of its activity layer and registers with it: the frame moves the held record of
// every group with the playing finger, lets it go home when that finger lifts (after the activity's own
// activityTouchEnded, which may land it first), and lets every group go when a new finger takes over.
// The activity picks explicitly, in the order its touch-down tests things.

#include <functional>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "services/frame/HitTest.h"

namespace easel {
class Node;
}

class MiniGameFrame;

namespace kit {

struct Dragged {
    easel::Node* node = nullptr;    // owned by the layer's tree
    easel::Node* target = nullptr;  // where it belongs; nullptr when the rules decide alone
    easel::Vec2 home;               // where a release puts it back (its parent's space)
    bool armed = false;             // may be picked
    bool held = false;              // under the finger now
    bool done = false;              // arrived; no longer armed or held
};

// Every rule gets the record's index in the group; each may be left empty.
struct DragRules {
    // After the record became held (the click sound, a frame shown at rest, a hint shown).
    std::function<void(int)> picked;
    // After each move of the held record to `point` (the layer's space); true = it arrived, and the group
    // lands it. Empty: it arrives when its box meets its target's box (no target: never).
    std::function<bool(int, const easel::Vec2& point)> arrived;
    // After the record landed (done, no longer armed or held).
    std::function<void(int)> landed;
    // After a release put it back home.
    std::function<void(int)> returned;
    // The group's idle hint (an idle animation, a wobble); see resumeIdle.
    std::function<void()> idle;
};

class DragGroup {
  public:
    // Registers with the frame, which must outlive the group (a member of the frame's own class does).
    explicit DragGroup(MiniGameFrame& frame, Hidden hidden = Hidden::Count);
    ~DragGroup();
    DragGroup(const DragGroup&) = delete;
    DragGroup& operator=(const DragGroup&) = delete;

    // A record for the node, at home where it stands now; its index.
    int add(easel::Node* node, easel::Node* target = nullptr);
    // The same with a fixed home (a thing that comes in by animation goes back to a known place).
    int add(easel::Node* node, easel::Node* target, const easel::Vec2& home);
    void setRules(DragRules rules) { rules_ = std::move(rules); }

    int size() const { return static_cast<int>(records_.size()); }
    Dragged& operator[](int index) { return records_.at(static_cast<std::size_t>(index)); }
    const Dragged& operator[](int index) const { return records_.at(static_cast<std::size_t>(index)); }
    std::span<const Dragged> records() const { return records_; }

    // The first armed record (in the order added) whose node contains the point becomes held; its index,
    // or -1 when the point missed them all. Only one record of a group is held at a time.
    int pick(const easel::Vec2& point);
    // The held record follows the point (given in the layer's space) and lands if it arrived; its index,
    // or -1 when nothing is held.
    int move(const easel::Vec2& point);
    // The held record goes home (no longer held, still armed); its index, or -1 when nothing is held.
    int release();
    // The record is done: no longer armed or held; `landed` runs. Also for drops decided on release.
    void land(int index);

    void armAll(bool armed = true);
    void arm(int index, bool armed = true) { (*this)[index].armed = armed; }
    // The held record's index, or -1.
    int held() const;
    // The record picked last (0 before any pick), as the activities' "selected item" index.
    int selected() const { return selected_; }
    bool anyHeld() const { return held() >= 0; }
    bool allDone() const;
    int doneCount() const;

    // Runs the idle rule only while nothing of the group is held: an idle animation that moves the
    // records would otherwise pin the held one to its home while the finger carries it elsewhere.
    void resumeIdle();

  private:
    MiniGameFrame& frame_;
    Hidden hidden_;
    std::vector<Dragged> records_;
    DragRules rules_;
    int selected_ = 0;
};

}  // namespace kit
