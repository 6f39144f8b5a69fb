/*
 * Keeps the records of a drag stage and takes each through armed, held and done. A pick sets held,
 * move carries the held records and lands those that arrive, and release sends the others home
 * still armed. The picked, landed and returned rules run after the flags have changed, so they see
 * the new state and may call back into the group.
 */
#include "services/frame/DragGroup.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "services/frame/MiniGameFrame.h"

namespace kit {

DragGroup::DragGroup(MiniGameFrame& frame, Hidden hidden) : frame_(frame), hidden_(hidden) {
    frame_.dragGroups_.push_back(this);
}

// The frame would otherwise go on calling a destroyed group. A group that is a member of the
// frame's subclass dies before the frame's own members, so the list still exists here.
DragGroup::~DragGroup() { std::erase(frame_.dragGroups_, this); }

int DragGroup::add(easel::Node* node, easel::Node* target) {
    return add(node, target, node != nullptr ? node->getPosition() : easel::Vec2());
}

int DragGroup::add(easel::Node* node, easel::Node* target, const easel::Vec2& home) {
    // Growing the vector can move the records, so a reference from record() must not be used after
    // a rule that may add one. The index stays good, since records are never removed.
    records_.push_back(Dragged{node, target, home});
    return size() - 1;
}

void DragGroup::setPickArea(int index, easel::Node* area) { record(index).pickArea = area; }

bool DragGroup::hitsPickArea(const Dragged& record, const easel::Vec2& point) const {
    return frame_.hits(record.pickArea != nullptr ? record.pickArea : record.node, point, hidden_);
}

int DragGroup::pick(const easel::Vec2& point) {
    if (anyHeld()) return -1;
    for (int i = 0; i < size(); ++i)
        if (pick(i, point)) return i;
    return -1;
}

int DragGroup::pickAll(const easel::Vec2& point) {
    if (anyHeld()) return 0;
    // Every hit is decided before any rule runs, so a rule cannot change which records go up together.
    std::vector<int> hit;
    for (int i = 0; i < size(); ++i) {
        const Dragged& each = record(i);
        if (each.armed && !each.done && hitsPickArea(each, point)) hit.push_back(i);
    }
    // All are held before the first rule runs, so a pick tried inside a rule is refused. With hits
    // 1 and 3, held() gives 1 and selected() ends at 3.
    for (int i : hit) record(i).held = true;
    for (int i : hit) {
        selected_ = i;
        if (rules_.picked) rules_.picked(i);
    }
    return static_cast<int>(hit.size());
}

bool DragGroup::pick(int index, const easel::Vec2& point) {
    Dragged& picked = record(index);
    if (!picked.armed || picked.done || anyHeld() || !hitsPickArea(picked, point)) return false;
    picked.held = true;
    selected_ = index;
    if (rules_.picked) rules_.picked(index);
    return true;
}

int DragGroup::move(const easel::Vec2& point) {
    int first = -1;
    for (int i = 0; i < size(); ++i) {
        if (!record(i).held) continue;
        if (first < 0) first = i;
        frame_.moveTo(record(i).node, point);
        const bool arrived = rules_.arrived
                                 ? rules_.arrived(i, point)
                                 : record(i).target != nullptr && overlaps(record(i).node, record(i).target);
        // The rule may have landed or released it itself.
        if (arrived && record(i).held) land(i);
    }
    return first;
}

int DragGroup::release() {
    int first = -1;
    for (int i = 0; i < size(); ++i) {
        Dragged& released = record(i);
        if (!released.held) continue;
        if (first < 0) first = i;
        released.held = false;
        if (released.node != nullptr) released.node->setPosition(released.home);
        if (rules_.returned) rules_.returned(i);
    }
    return first;
}

void DragGroup::glideHome(int index, float seconds, std::function<void()> back) {
    Dragged& gliding = record(index);
    gliding.held = false;
    gliding.armed = false;
    // With held and armed already off, neither move, release nor a new pick disturbs the node
    // while this action runs.
    if (gliding.node != nullptr) gliding.node->runAction(easel::MoveTo::create(seconds, gliding.home));
    kit::runSteps(frame_, {{seconds, std::move(back)}});
}

int DragGroup::glideHeldHome(float seconds, std::function<void(int)> back) {
    int count = 0;
    for (int i = 0; i < size(); ++i) {
        if (!record(i).held) continue;
        ++count;
        // The index is captured by value, since the step runs after this loop has ended. An empty
        // `back` is passed on as nullptr, because a lambda around it would throw when called.
        glideHome(i, seconds, back ? std::function<void()>([back, i] { back(i); }) : nullptr);
    }
    return count;
}

// Neither held nor done is tested, so a record can be landed after its release; `landed` runs on
// every call.
void DragGroup::land(int index) {
    Dragged& landed = record(index);
    landed.armed = false;
    landed.held = false;
    landed.done = true;
    if (rules_.landed) rules_.landed(index);
}

void DragGroup::armAll(bool armed) {
    // Done records get the flag too, but the picks test done themselves and pass over them.
    for (Dragged& each : records_) each.armed = armed;
}

void DragGroup::arm(int index, bool armed) { record(index).armed = armed; }

void DragGroup::disarmAll() {
    for (Dragged& each : records_) {
        each.armed = false;
        each.held = false;
    }
}

void DragGroup::rehome(int index) {
    Dragged& moved = record(index);
    if (moved.node != nullptr) moved.home = moved.node->getPosition();
}

void DragGroup::rehome(int index, const easel::Vec2& home) { record(index).home = home; }

void DragGroup::restart(int index) {
    // Home is read from the node, so the node must already stand at its new starting place.
    rehome(index);
    Dragged& restarted = record(index);
    restarted.armed = false;
    restarted.held = false;
    restarted.done = false;
}

int DragGroup::held() const {
    for (int i = 0; i < size(); ++i)
        if (records_[static_cast<std::size_t>(i)].held) return i;
    return -1;
}

namespace {

std::span<const Dragged> clamped(std::span<const Dragged> records, int first, int end) {
    const int size = static_cast<int>(records.size());
    // The start is clamped first because it is the lower bound for the end. With 6 records, (4, 9)
    // becomes [4, 6), and (5, 2) becomes [5, 5), which is empty.
    first = std::clamp(first, 0, size);
    end = std::clamp(end, first, size);
    return records.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first));
}

}  // namespace

bool DragGroup::allDone(int first, int end) const {
    const std::span<const Dragged> range = clamped(records_, first, end);
    return std::all_of(range.begin(), range.end(), [](const Dragged& each) { return each.done; });
}

int DragGroup::doneCount(int first, int end) const {
    const std::span<const Dragged> range = clamped(records_, first, end);
    return static_cast<int>(
        std::count_if(range.begin(), range.end(), [](const Dragged& each) { return each.done; }));
}

void DragGroup::resumeIdle() {
    if (!anyHeld() && rules_.idle) rules_.idle();
}

bool DragGroup::endsStage(bool& over) {
    // An empty group counts as all done and ends its stage at the first check.
    if (over || !allDone()) {
        resumeIdle();
        return false;
    }
    over = true;
    return true;
}

}  // namespace kit
