#pragma once
// A node that owns one physics body and follows it: the body starts where the node stands (in world
// space) and every move of the body moves the node. Destroying the node destroys the body, which takes
// it out of its world.

#include <memory>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Node.h"

namespace easel {
class PhysicsWorld;
}

class PhysicsNode : public easel::Node {
  public:
    static PhysicsNode* create();

    // Takes the body, places it at the node's world position and adds it to the world.
    void attachBody(std::unique_ptr<easel::PhysicsBody> body, easel::PhysicsWorld& world);
    easel::PhysicsBody* getBody() const { return body_.get(); }

  private:
    std::unique_ptr<easel::PhysicsBody> body_;
};
