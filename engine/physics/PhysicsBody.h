#pragma once
// A rigid body: a position, a rotation and the shapes that collide. Bodies are created on their own and
// then added to one PhysicsWorld, which steps them. Whoever creates a body owns it (later its node);
// destroying it takes it out of its world, even from inside a contact handler.
//
// Node seam: a node follows its body by reading position() and rotation() in the position callback,
// which the world calls after each step in which the body moved; a node that is moved by the game
// pushes its position back with setPosition.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/physics/PhysicsTypes.h"

struct cpBody;

namespace easel {

class PhysicsWorld;

class PhysicsBody {
  public:
    enum class Kind { Static, Dynamic };
    using PositionCallback = std::function<void(PhysicsBody&)>;

    // A static hollow box of four edges, centred on the body's position. thickness is the full width
    // of each edge.
    static std::unique_ptr<PhysicsBody> createEdgeBox(PhysicsSize size, const PhysicsMaterial& material = {},
                                                      float thickness = 1.0f, PhysicsVec offset = {});
    // Dynamic bodies; mass = density x area. A size or density that is not a positive number is logged
    // and replaced by a default, so a body always has a sane mass.
    static std::unique_ptr<PhysicsBody> createCircle(float radius, const PhysicsMaterial& material = {},
                                                     PhysicsVec offset = {});
    static std::unique_ptr<PhysicsBody> createBox(PhysicsSize size, const PhysicsMaterial& material = {},
                                                  PhysicsVec offset = {});

    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Kind kind() const { return kind_; }
    const PhysicsMaterial& material() const { return material_; }
    // Null while the body is in no world.
    PhysicsWorld* world() const { return world_; }

    PhysicsVec position() const;
    void setPosition(PhysicsVec position);
    // Degrees, positive turns clockwise, as node rotations do.
    float rotation() const;
    void setRotation(float degrees);
    PhysicsVec velocity() const;
    void setVelocity(PhysicsVec velocity);
    // Infinite for static bodies.
    float mass() const;

    // Two bodies collide only when each one's category is in the other's collision mask.
    uint32_t categoryBitmask() const { return category_; }
    void setCategoryBitmask(uint32_t bits);
    uint32_t collisionBitmask() const { return collision_; }
    void setCollisionBitmask(uint32_t bits);

    // Free for the owner, for example to tell bodies apart in contact handlers.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void setPositionCallback(PositionCallback callback) { positionCallback_ = std::move(callback); }

  private:
    friend class PhysicsWorld;
    struct Core;

    PhysicsBody(Kind kind, const PhysicsMaterial& material, std::shared_ptr<Core> core);
    void applyFilter();
    // Called by the world after a step: runs the callback when position or rotation changed.
    void notifyIfMoved();

    Kind kind_;
    PhysicsMaterial material_;
    // Shared with the world while the Chipmunk objects still sit in its space, so a body destroyed
    // during a step is freed only when the space lets go of it.
    std::shared_ptr<Core> core_;
    PhysicsWorld* world_ = nullptr;
    uint32_t category_ = 0xFFFFFFFFu;
    uint32_t collision_ = 0xFFFFFFFFu;
    int tag_ = 0;
    PositionCallback positionCallback_;
    PhysicsVec notifiedPosition_;
    float notifiedRotation_ = 0.0f;
};

}  // namespace easel
