#pragma once
// What contact handlers see. These wrap Chipmunk's arbiter and are valid only during the handler call.

#include "engine/physics/PhysicsTypes.h"

struct cpArbiter;

namespace easel {

class PhysicsBody;

class PhysicsContact {
  public:
    explicit PhysicsContact(cpArbiter* arbiter) : arbiter_(arbiter) {}

    // Null for a body destroyed earlier in the same step.
    PhysicsBody* bodyA() const;
    PhysicsBody* bodyB() const;
    // Unit vector from A towards B.
    PhysicsVec normal() const;
    int pointCount() const;
    // A contact point on A's surface; index in 0..pointCount()-1.
    PhysicsVec point(int index) const;

  protected:
    cpArbiter* arbiter_;
};

// Lets a pre-solve handler change how this step resolves the contact.
class PhysicsContactPreSolve {
  public:
    explicit PhysicsContactPreSolve(cpArbiter* arbiter) : arbiter_(arbiter) {}
    float restitution() const;
    void setRestitution(float restitution);
    float friction() const;
    void setFriction(float friction);
    void setSurfaceVelocity(PhysicsVec velocity);

  private:
    cpArbiter* arbiter_;
};

class PhysicsContactPostSolve {
  public:
    explicit PhysicsContactPostSolve(cpArbiter* arbiter) : arbiter_(arbiter) {}
    PhysicsVec totalImpulse() const;
    float kineticEnergy() const;

  private:
    cpArbiter* arbiter_;
};

}  // namespace easel
