#pragma once
// Plain values of the physics service, in design units (y up). Kept local so physics builds without the
// scene graph; the node integration converts to the engine's Vec2 and Size.

namespace easel {

struct PhysicsVec {
    float x = 0.0f;
    float y = 0.0f;
};

struct PhysicsSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The default is the engine's default material.
struct PhysicsMaterial {
    float density = 0.1f;      // mass per square design unit
    float restitution = 0.5f;  // bounciness; a contact uses the product of both shapes' values
    float friction = 0.5f;     // a contact uses the product of both shapes' values
};

}  // namespace easel
