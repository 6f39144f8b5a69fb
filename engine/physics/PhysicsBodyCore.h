#pragma once
// Internal to engine/physics: the Chipmunk objects behind a PhysicsBody.

#include <chipmunk/chipmunk.h>

#include <vector>

#include "engine/physics/PhysicsBody.h"

namespace easel {

struct PhysicsBody::Core {
    cpBody* body = nullptr;
    std::vector<cpShape*> shapes;

    Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    // Only once no space holds them.
    ~Core() {
        for (cpShape* shape : shapes) cpShapeFree(shape);
        if (body) cpBodyFree(body);
    }
};

inline cpVect toCp(PhysicsVec v) { return cpv(v.x, v.y); }
inline PhysicsVec fromCp(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

}  // namespace easel
