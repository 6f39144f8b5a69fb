#pragma once
// The things a child drags in one stage, one record each (node, home, armed, held, done), with one pick,
// move and release path for all of them. A stage is then its table of records plus its rules: what
// happens when a record is picked, when it arrives, when it lands and when it goes home.
//
// A group is a member of its activity layer and registers with it: the frame moves the held record of
// every group with the playing finger, lets it go home when that finger lifts (after the activity's own
// activityTouchEnded, which may land it first), and lets every group go when a new finger takes over.
// The activity picks explicitly, in the order its touch-down tests things.
//
// Records are read-only outside the group: every change of armed, held, done or home goes through one
// of the operations below, so no stage can leave a record half changed (held but not armed, done but
// still held).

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
    easel::Node* node = nullptr;      // owned by the layer's tree
    easel::Node* target = nullptr;    // where it belongs; nullptr when the rules decide alone
    easel::Vec2 home;                 // where a release puts it back (its parent's space)
    easel::Node* pickArea = nullptr;  // what a pick tests; nullptr = the node itself
    bool armed = false;               // may be picked
    bool held = false;                // under the finger now
    bool done = false;                // arrived; no longer armed or held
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

    // A pick of this record tests the area's box instead of the node's (a fruit picked by its bowl,
    // a plate by the table's spot). The area is owned by the layer's tree.
    void setPickArea(int index, easel::Node* area);

    int size() const { return static_cast<int>(records_.size()); }
    // Read-only: use the operations to change a record. Out of range is a programmer error (throws).
    const Dragged& operator[](int index) const { return records_.at(static_cast<std::size_t>(index)); }
    std::span<const Dragged> records() const { return records_; }

    // The first armed record (in the order added) whose pick area contains the point becomes held; its
    // index, or -1 when the point missed them all. Only one record of a group is held at a time, unless
    // pickAll lifted several together.
    int pick(const easel::Vec2& point);
    // Every armed record whose pick area contains the point becomes held, when nothing of the group is
    // held yet: things lying on one another go up together under one finger (two fruits in a heap) and
    // follow it as one, while each lands, or goes home, on its own. `picked` runs for each, in the order
    // added; how many were picked.
    int pickAll(const easel::Vec2& point);
    // Only that record, for a touch-down that tests records one by one among other things: held when it
    // is armed, nothing of the group is held, and its pick area contains the point. `picked` runs.
    bool pick(int index, const easel::Vec2& point);
    // Every held record follows the point (given in the layer's space) and lands if it arrived; the first
    // one's index, or -1 when nothing is held.
    int move(const easel::Vec2& point);
    // Every held record jumps home (no longer held, still armed); `returned` runs for each. The first
    // one's index, or -1 when nothing is held.
    int release();
    // The record glides home over `seconds` instead: no longer held and no longer armed (a glide cannot
    // be caught halfway), then `back` runs as a step on the frame's layer (so the home button cancels
    // it), typically re-arming it. `returned` does not run. The glide itself is the node's own action.
    void glideHome(int index, float seconds, std::function<void()> back = nullptr);
    // Every held record glides home as glideHome does (a finger lifted short of the place): `back` runs
    // with each one's index once it is home. How many were held.
    int glideHeldHome(float seconds, std::function<void(int)> back = nullptr);
    // The record is done: no longer armed or held; `landed` runs. Also for drops decided on release.
    void land(int index);

    void armAll(bool armed = true);
    void arm(int index, bool armed = true);
    // Every record unarmed and let go where it stands: a held one stays where the finger left it and no
    // rule runs (the stage is over; nothing follows the finger or goes home any more).
    void disarmAll();
    // Home becomes where the node stands now (things that come in by animation), or the given place.
    void rehome(int index);
    void rehome(int index, const easel::Vec2& home);
    // The record starts again: home where the node stands now; not armed, held or done.
    void restart(int index);

    // The held record's index (the first of those pickAll lifted), or -1.
    int held() const;
    // The record picked last (0 before any pick), as the activities' "selected item" index.
    int selected() const { return selected_; }
    bool anyHeld() const { return held() >= 0; }
    bool allDone() const { return allDone(0, size()); }
    int doneCount() const { return doneCount(0, size()); }
    // Over the records [first, end), for a group whose stage comes in parts (two grids of one jigsaw).
    // The range is clamped to the group; an empty range is all done.
    bool allDone(int first, int end) const;
    int doneCount(int first, int end) const;

    // Runs the idle rule only while nothing of the group is held: an idle animation that moves the
    // records would otherwise pin the held one to its home while the finger carries it elsewhere.
    void resumeIdle();

    // A stage's check after a drop: true for the first check that finds every record done (it sets
    // `over`, so no later check ends the stage again); otherwise the idle resumes and false.
    bool endsStage(bool& over);

  private:
    Dragged& record(int index) { return records_.at(static_cast<std::size_t>(index)); }
    bool hitsPickArea(const Dragged& record, const easel::Vec2& point) const;

    MiniGameFrame& frame_;
    Hidden hidden_;
    std::vector<Dragged> records_;
    DragRules rules_;
    int selected_ = 0;
};

}  // namespace kit
