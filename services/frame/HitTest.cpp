/*
 * Tests points and boxes against a node's box and moves nodes to a point, first converting the
 * point to the space of the node's parent, where its box and position are expressed. hits and
 * overlaps pass their nodes through touchable first, so null and zero scale are refused in one
 * place.
 */
#include "services/frame/HitTest.h"

#include "engine/scene/Node.h"

namespace kit {
namespace {

bool touchable(const easel::Node* node, Hidden hidden) {
    if (node == nullptr) return false;
    if (node->getScaleX() == 0.0f || node->getScaleY() == 0.0f) return false;
    // Count skips the walk up the tree; with Ignore, a visible node under a hidden parent fails as
    // well.
    return hidden == Hidden::Count || shownOnStage(*node);
}

}  // namespace

bool shownOnStage(const easel::Node& node) {
    for (const easel::Node* at = &node; at != nullptr; at = at->getParent())
        if (!at->isVisible()) return false;
    return true;
}

easel::Vec2 toParentSpace(const easel::Node& space, const easel::Node& node, const easel::Vec2& point) {
    const easel::Node* parent = node.getParent();
    if (parent == &space) return point;
    const easel::Vec2 world = space.convertToWorldSpace(point);
    // A node without a parent has its position in world space already, so the world point is the
    // answer.
    return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

bool hits(const easel::Node& space, const easel::Node* node, const easel::Vec2& point, Hidden hidden) {
    if (!touchable(node, hidden)) return false;
    return node->getBoundingBox().containsPoint(toParentSpace(space, *node, point));
}

bool overlaps(const easel::Node* a, const easel::Node* b, Hidden hidden) {
    if (!touchable(a, hidden) || !touchable(b, hidden)) return false;
    if (a->getParent() == b->getParent()) return a->getBoundingBox().intersectsRect(b->getBoundingBox());
    return a->getWorldBoundingBox().intersectsRect(b->getWorldBoundingBox());
}

void moveTo(const easel::Node& space, easel::Node* node, const easel::Vec2& point) {
    if (node != nullptr) node->setPosition(toParentSpace(space, *node, point));
}

}  // namespace kit
