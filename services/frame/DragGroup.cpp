/*
 * Takes the records of one group from armed to held and then to done or back home, calling the
 * group's rules after the change of state. Constructor and destructor keep the group in the
 * frame's dragGroups_ list, through which the frame calls move and release, while pick is left to
 * the activity. The held flag is the only trace of a drag, so move and release look it up afresh
 * and return -1 without it.
 */
#include "services/frame/DragGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "services/frame/MiniGameFrame.h"

namespace kit {

DragGroup::DragGroup(MiniGameFrame& frame, Hidden hidden) : frame_(frame), hidden_(hidden) {
    frame_.dragGroups_.push_back(this);
}

DragGroup::~DragGroup() { std::erase(frame_.dragGroups_, this); }

int DragGroup::add(easel::Node* node, easel::Node* target) {
    return add(node, target, node != nullptr ? node->getPosition() : easel::Vec2());
}

int DragGroup::add(easel::Node* node, easel::Node* target, const easel::Vec2& home) {
    records_.push_back(Dragged{node, target, home});
    // May reallocate records_, so a reference taken from operator[] before an add must not be used
    // after it.
    return size() - 1;
}

int DragGroup::pick(const easel::Vec2& point) {
    if (anyHeld()) return -1;
    for (int i = 0; i < size(); ++i) {
        Dragged& record = records_[static_cast<std::size_t>(i)];
        if (!record.armed || record.done || !frame_.hits(record.node, point, hidden_)) continue;
        record.held = true;
        selected_ = i;
        if (rules_.picked) rules_.picked(i);
        return i;
    }
    return -1;
}

int DragGroup::move(const easel::Vec2& point) {
    const int i = held();
    if (i < 0) return -1;
    Dragged& record = records_[static_cast<std::size_t>(i)];
    frame_.moveTo(record.node, point);
    const bool arrived = rules_.arrived ? rules_.arrived(i, point)
                                        : record.target != nullptr && overlaps(record.node, record.target);
    // The rule may have landed or released it itself.
    if (arrived && record.held) land(i);
    return i;
}

int DragGroup::release() {
    const int i = held();
    if (i < 0) return -1;
    Dragged& record = records_[static_cast<std::size_t>(i)];
    // Cleared before the returned rule runs, so anyHeld() is already false there and the rule may
    // call resumeIdle().
    record.held = false;
    if (record.node != nullptr) record.node->setPosition(record.home);
    if (rules_.returned) rules_.returned(i);
    return i;
}

void DragGroup::land(int index) {
    Dragged& record = (*this)[index];
    record.armed = false;
    record.held = false;
    record.done = true;
    // The flags are set by now, so doneCount() and allDone() called inside the rule already
    // include this record.
    if (rules_.landed) rules_.landed(index);
}

void DragGroup::armAll(bool armed) {
    for (Dragged& record : records_) record.armed = armed;
}

int DragGroup::held() const {
    for (int i = 0; i < size(); ++i)
        if (records_[static_cast<std::size_t>(i)].held) return i;
    return -1;
}

bool DragGroup::allDone() const {
    // True for a group without records.
    return std::all_of(records_.begin(), records_.end(), [](const Dragged& record) { return record.done; });
}

int DragGroup::doneCount() const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [](const Dragged& record) { return record.done; }));
}

void DragGroup::resumeIdle() {
    if (!anyHeld() && rules_.idle) rules_.idle();
}

}  // namespace kit
