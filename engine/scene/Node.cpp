/*
 * Implements a tree of retained nodes with cached transforms, inherited appearance and a
 * life-cycle that follows the tree. Geometry setters only mark caches dirty, and the transform
 * getters rebuild them on demand from the root down. Adding a child to a running node makes it
 * enter at once, and detaching it makes it exit before the link is cut. Actions and timers live in
 * the Director's managers, keyed by node, and advance only while the node is running and not
 * paused. Life-cycle callbacks may change the tree, so walks use a snapshot and recheck each
 * child's parent.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"

namespace easel {
namespace {

// One counter serves all nodes and starts at 1, so 0 marks a node that has not been inserted yet.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Multiplies two 0-255 fractions; adding 127 rounds to the nearest value. 128 by 129 gives (16512
// + 127) / 255 = 65, where plain division would give 64. A factor of 255 leaves the value
// unchanged.
std::uint8_t modulate(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(value) * by + 127u) / 255u);
}

// Callbacks may remove any node from the tree: walk a retained copy.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Running actions retain their target, so none can be left; timers and listeners do not retain.
    Director& director = Director::instance();
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

// --- geometry ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    // The anchor in points is a fraction of this size, so a new size shifts the content around the
    // position and needs a transform rebuild.
    if (size == contentSize_) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorForPosition_) return;
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

void Node::markTransformDirty() {
    // Set separately because markWorldDirty may return early on a node that is already
    // world-dirty. Children keep their local transforms, which do not depend on the parent.
    localDirty_ = true;
    markWorldDirty();
}

// A dirty node's descendants are always dirty too, so the walk stops at the first dirty one.
void Node::markWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Node* child : children_) child->markWorldDirty();
}

// The rightmost factor applies first: move the anchor to the origin, scale, rotate, then move to
// the pivot. With size 100x50, anchor (0.5, 0.5), position (200, 100) and scale 2, the corner (0,
// 0) goes to (-50, -25), then (-100, -50), then (100, 50). When the anchor is ignored for
// position, the pivot becomes (250, 125), so the unscaled corner would sit at (200, 100).
const AffineTransform& Node::getNodeToParentTransform() const {
    if (localDirty_) {
        const Vec2 anchor = getAnchorPointInPoints();
        const Vec2 pivot = ignoreAnchorForPosition_ ? position_ + anchor : position_;
        AffineTransform t = AffineTransform::translation(pivot.x, pivot.y);
        if (rotation_ != 0.0f) t = t * AffineTransform::rotationClockwise(rotation_);
        t = t * AffineTransform::scaling(scaleX_, scaleY_) *
            AffineTransform::translation(-anchor.x, -anchor.y);
        localTransform_ = t;
        localDirty_ = false;
    }
    return localTransform_;
}

// The recursion cleans every dirty ancestor before this node, which preserves the rule that
// nothing below a dirty node is clean. markWorldDirty relies on that to stop early.
const AffineTransform& Node::getNodeToWorldTransform() const {
    if (worldDirty_) {
        worldTransform_ = parent_ != nullptr ? parent_->getNodeToWorldTransform() * getNodeToParentTransform()
                                             : getNodeToParentTransform();
        worldDirty_ = false;
    }
    return worldTransform_;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// With an anchor at (50, 25) in points, a world point that maps to (60, 30) comes back as (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch != nullptr ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_)); }

Rect Node::getWorldBoundingBox() const { return getNodeToWorldTransform().apply(Rect(Vec2(), contentSize_)); }

// --- appearance -------------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    std::uint8_t value = opacity_;
    // The flag tested is the ancestor's own: the first one with cascading off ends the walk, so
    // neither it nor anything above it contributes. Opacity 128 under a cascading parent of 128 is
    // shown as 64.
    for (const Node* p = parent_; p != nullptr && p->cascadeOpacity_; p = p->parent_)
        value = modulate(value, p->opacity_);
    return value;
}

Color3B Node::getDisplayedColor() const {
    Color3B value = color_;
    for (const Node* p = parent_; p != nullptr && p->cascadeColor_; p = p->parent_) {
        value = {modulate(value.r, p->color_.r), modulate(value.g, p->color_.g),
                 modulate(value.b, p->color_.b)};
    }
    return value;
}

float Node::getEffectiveGlobalZOrder() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        // The nearest non-zero value wins. Since 0 means inherit, a node below a raised ancestor
        // cannot ask for 0 itself.
        if (n->globalZOrder_ != 0.0f) return n->globalZOrder_;
    }
    return 0.0f;
}

void Node::setLocalZOrder(int z) {
    // Without a parent there is no list to reorder; the value is kept for the addChild overload
    // that takes no z.
    if (parent_ == nullptr) {
        localZOrder_ = z;
        return;
    }
    if (z == localZOrder_) return;
    std::vector<Node*>& siblings = parent_->children_;
    // The move leaves the reference count alone and triggers no enter or exit. It must go through
    // insertChild, because changing localZOrder_ in place would break the sorted order its binary
    // search needs.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, z);
}

// --- tree -------------------------------------------------------------------------------------

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    // Finds the first sibling with a greater z, so a node lands after its equals. Inserting z 1
    // into 0, 1, 1, 2 puts it at index 3.
    const auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                     [](int z, const Node* other) { return z < other->localZOrder_; });
    children_.insert(at, child);
}

void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    assert(child != nullptr && "addChild(nullptr)");
    assert((child == nullptr || child->parent_ == nullptr) && "child already has a parent");
    assert(child != this && "a node cannot be its own child");
    if (child == nullptr || child->parent_ != nullptr || child == this) {
        Log::error("addChild refused: %s", child == nullptr ? "no child" : "the child already has a parent");
        return;
    }
    child->retain();
    insertChild(child, localZOrder);
    // The parent link and dirty mark come before onEnter, so the callback already sees the child
    // in its final place with correct world coordinates.
    child->parent_ = this;
    child->markWorldDirty();
    if (running_) {
        child->onEnter();
        // onEnter may have moved or removed the child, hence the recheck. If the transition is
        // still under way, the child is told later by the parent's own onEnterTransitionDidFinish.
        if (transitionFinished_ && child->parent_ == this && child->running_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so its onEnter can already read the tag.
    if (child != nullptr) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) child->setName(name);
    addChild(child, localZOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The list may hold the last reference, and the child is still used after the callbacks run.
    RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay registered but paused, and resume when the node
    // enters a tree again.
    if (cleanup) child->cleanup();
    // The callbacks above may already have moved the child.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->markWorldDirty();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child == nullptr) {
        Log::warning("removeChildByName: no child named \"%.*s\"", static_cast<int>(name.size()),
                     name.data());
        return;
    }
    removeChild(child, cleanup);
}

// An unknown tag yields nullptr, which removeChild ignores without the warning that removal by
// name logs.
void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node may be gone when the call returns, so no
    // member may be touched after it.
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByName(std::string_view name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::findChild(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // Empty segments are skipped, so "a//b/" finds the same node as "a/b". A missing name sets
        // node to nullptr, which ends the loop.
        if (!segment.empty()) node = node->getChildByName(segment);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

Node* Node::findDescendant(std::string_view name) const {
    for (Node* child : children_) {
        // Each child is tested before its own subtree, and that subtree before the next sibling. A
        // deep match under the first child therefore beats a direct second child.
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

// --- life-cycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by a callback enters through addChild. The running_
    // test below then keeps a child that was removed and added again from entering twice.
    running_ = true;
    // A node paused by pause() stays paused on entering, until resume() is called.
    if (!paused_) {
        Director& director = Director::instance();
        director.getScheduler().resumeTarget(this);
        director.getActionManager().resumeTarget(this);
    }
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Tells addChild that children added from now on must get this callback right after onEnter.
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Cleared first, so an action or timer started on this node by a child's onExit is registered
    // as paused. paused_ is left alone and still holds on the next enter.
    running_ = false;
    transitionFinished_ = false;
    Director& director = Director::instance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Runs whether or not the node is on stage, and leaves the tree links untouched.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->cleanup();
    }
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        Log::warning("runAction: no action (a failed create?) on node \"%s\"", name_.c_str());
        return nullptr;
    }
    // Off stage or paused, the action is added in the paused state; onEnter or resume() starts it
    // later.
    Director::instance().getActionManager().addAction(action, this, !shouldAdvance());
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) {
    Director::instance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- schedules --------------------------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().getScheduler().schedule(std::move(callback), this, interval, repeat, delay,
                                                 !shouldAdvance(), key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    Director::instance().getScheduler().scheduleOnce(std::move(callback), this, delay, !shouldAdvance(), key);
}

void Node::unschedule(const std::string& key) { Director::instance().getScheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAllForTarget(this);
    // The per-frame update is registered for the same target as the keyed timers, so its flag is
    // reset with them.
    updateScheduled_ = false;
}

void Node::scheduleUpdate() {
    // The lambda holds a plain this and does not retain the node, so the destructor has to
    // unschedule it. The call is virtual and reaches the subclass's update.
    Director::instance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0,
                                                       !shouldAdvance());
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::pause() {
    // The flag outlasts leaving and re-entering the stage, because onEnter checks it.
    paused_ = true;
    Director& director = Director::instance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Off stage only the flag changes; the next onEnter does the actual resuming.
    if (!running_) return;
    Director& director = Director::instance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
}

}  // namespace easel
