/*
 * Keeps a node and its physics body together: attaching places the body where the node stands, and
 * later moves are converted to the parent's space and written back.
 */
#include "services/frame/PhysicsNode.h"

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsWorld.h"

PhysicsNode* PhysicsNode::create() { return easel::makeAutoreleased<PhysicsNode>(); }

void PhysicsNode::attachBody(std::unique_ptr<easel::PhysicsBody> body, easel::PhysicsWorld& world) {
    body_ = std::move(body);
    // A null body only drops the old one.
    if (!body_) return;
    const easel::Vec2 start = convertToWorldSpaceAR(easel::Vec2(0.0f, 0.0f));
    // Placed before the callback is installed, so this does not move the node.
    body_->setPosition({start.x, start.y});
    body_->setRotation(getRotation());
    body_->setPositionCallback([this](easel::PhysicsBody& moved) {
        const easel::PhysicsVec at = moved.position();
        const easel::Node* parent = getParent();
        setPosition(parent != nullptr ? parent->convertToNodeSpace(easel::Vec2(at.x, at.y))
                                      : easel::Vec2(at.x, at.y));
        setRotation(moved.rotation());
    });
    world.addBody(*body_);
}
