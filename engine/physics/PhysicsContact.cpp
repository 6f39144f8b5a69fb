/*
 * Contact handlers read and change one Chipmunk arbiter through these wrappers. Nothing is cached,
 * so every call asks the arbiter again, and two wrappers built on the same arbiter see each
 * other's changes. toCp and fromCp convert vectors at the border, while bodies are found through
 * the pointer kept in each cpBody's user data.
 */
#include "engine/physics/PhysicsContact.h"

#include <cassert>

#include "engine/physics/PhysicsBodyCore.h"

namespace easel {
namespace {

// The cast is unchecked, so the user data must hold a PhysicsBody* or null; null comes back as
// null.
PhysicsBody* owner(cpBody* body) {
    return body ? static_cast<PhysicsBody*>(cpBodyGetUserData(body)) : nullptr;
}

}  // namespace

PhysicsBody* PhysicsContact::bodyA() const {
    cpBody* a = nullptr;
    cpBody* b = nullptr;
    cpArbiterGetBodies(arbiter_, &a, &b);
    return owner(a);
}

PhysicsBody* PhysicsContact::bodyB() const {
    cpBody* a = nullptr;
    cpBody* b = nullptr;
    cpArbiterGetBodies(arbiter_, &a, &b);
    return owner(b);
}

PhysicsVec PhysicsContact::normal() const { return fromCp(cpArbiterGetNormal(arbiter_)); }

int PhysicsContact::pointCount() const { return cpArbiterGetCount(arbiter_); }

PhysicsVec PhysicsContact::point(int index) const {
    // Two contact points allow index 0 and 1. During a separate callback Chipmunk reports a count
    // of 0, so no index is valid there.
    assert(index >= 0 && index < pointCount());
    return fromCp(cpArbiterGetPointA(arbiter_, index));
}

float PhysicsContactPreSolve::restitution() const {
    return static_cast<float>(cpArbiterGetRestitution(arbiter_));
}

// Chipmunk works the value out again from both shapes before each pre-solve call, so a lasting
// change has to be set every time.
void PhysicsContactPreSolve::setRestitution(float restitution) {
    cpArbiterSetRestitution(arbiter_, restitution);
}

float PhysicsContactPreSolve::friction() const { return static_cast<float>(cpArbiterGetFriction(arbiter_)); }

void PhysicsContactPreSolve::setFriction(float friction) { cpArbiterSetFriction(arbiter_, friction); }

void PhysicsContactPreSolve::setSurfaceVelocity(PhysicsVec velocity) {
    cpArbiterSetSurfaceVelocity(arbiter_, toCp(velocity));
}

PhysicsVec PhysicsContactPostSolve::totalImpulse() const { return fromCp(cpArbiterTotalImpulse(arbiter_)); }

float PhysicsContactPostSolve::kineticEnergy() const {
    return static_cast<float>(cpArbiterTotalKE(arbiter_));
}

}  // namespace easel
