/*
 * Wraps a Chipmunk body and its shapes behind the engine's own types and units. The factories
 * replace unusable input, build the Chipmunk objects into a shared core and pass that to the
 * private constructor, which links the Chipmunk body back to its wrapper. Setters write straight
 * through to Chipmunk and also record the position or rotation last known to the owner. After a
 * step the world asks each body to compare its current state with that record and run the callback
 * if they differ.
 */
#include "engine/physics/PhysicsBody.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyCore.h"
#include "engine/physics/PhysicsWorld.h"

namespace easel {
namespace {

// Used in both directions: multiplied when reading an angle, divided when writing one.
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// The finite test also rejects infinity, which a plain comparison with zero would let through.
bool positive(float value) { return std::isfinite(value) && value > 0.0f; }

float checkedLength(float value, float fallback, const char* what) {
    if (positive(value)) return value;
    Log::warning("physics: %s %g is not a positive number; using %g", what, value, fallback);
    return fallback;
}

// Density must be above zero because the mass comes from it, while zero restitution or friction is
// a valid choice and is kept. Only a replaced density is logged.
PhysicsMaterial checkedMaterial(const PhysicsMaterial& material) {
    const PhysicsMaterial defaults;
    PhysicsMaterial sane = material;
    sane.density = checkedLength(material.density, defaults.density, "density");
    if (!std::isfinite(sane.restitution) || sane.restitution < 0.0f) sane.restitution = defaults.restitution;
    if (!std::isfinite(sane.friction) || sane.friction < 0.0f) sane.friction = defaults.friction;
    return sane;
}

bool finite(PhysicsVec v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void applyMaterial(cpShape* shape, const PhysicsMaterial& material) {
    cpShapeSetElasticity(shape, material.restitution);
    cpShapeSetFriction(shape, material.friction);
}

}  // namespace

PhysicsBody::PhysicsBody(Kind kind, const PhysicsMaterial& material, std::shared_ptr<Core> core)
    : kind_(kind), material_(material), core_(std::move(core)) {
    // Lets code that holds only the Chipmunk body get back to this object. The core must therefore
    // already have its body, and the pointer stays valid because a PhysicsBody cannot be copied or
    // moved.
    cpBodySetUserData(core_->body, this);
}

PhysicsBody::~PhysicsBody() {
    // Leaves the world first, while the core is still whole; the core's own reference goes only
    // when the members are destroyed after this body.
    if (world_) world_->removeBody(*this);
    // Contacts still pending in a locked space must not reach a dead body.
    cpBodySetUserData(core_->body, nullptr);
}

std::unique_ptr<PhysicsBody> PhysicsBody::createEdgeBox(PhysicsSize size, const PhysicsMaterial& material,
                                                        float thickness, PhysicsVec offset) {
    const PhysicsMaterial sane = checkedMaterial(material);
    const float halfW = checkedLength(size.width, 1.0f, "edge box width") / 2.0f;
    const float halfH = checkedLength(size.height, 1.0f, "edge box height") / 2.0f;
    // A segment's radius reaches out on both sides of its line, so the edges straddle the border.
    // A box of 100 by 60 with thickness 4 has corners at 50 and 30 from the centre and 96 by 56
    // free inside.
    const float radius = checkedLength(thickness, 1.0f, "edge thickness") / 2.0f;
    if (!finite(offset)) offset = {};

    auto core = std::make_shared<Core>();
    core->body = cpBodyNewStatic();
    // Listed in order round the box, which the modulo arithmetic below relies on.
    const cpVect corners[4] = {
        cpv(offset.x - halfW, offset.y - halfH),
        cpv(offset.x + halfW, offset.y - halfH),
        cpv(offset.x + halfW, offset.y + halfH),
        cpv(offset.x - halfW, offset.y + halfH),
    };
    // Edge 0 runs from corner 0 to corner 1, with corner 3 before it and corner 2 after it; edge 3
    // wraps round to end at corner 0.
    for (int i = 0; i < 4; ++i) {
        cpShape* edge = cpSegmentShapeNew(core->body, corners[i], corners[(i + 1) % 4], radius);
        // Neighbours smooth the corners so a body sliding along one edge does not catch on the next.
        cpSegmentShapeSetNeighbors(edge, corners[(i + 3) % 4], corners[(i + 2) % 4]);
        applyMaterial(edge, sane);
        core->shapes.push_back(edge);
    }
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<PhysicsBody>(new PhysicsBody(Kind::Static, sane, std::move(core)));
}

std::unique_ptr<PhysicsBody> PhysicsBody::createCircle(float radius, const PhysicsMaterial& material,
                                                       PhysicsVec offset) {
    const PhysicsMaterial sane = checkedMaterial(material);
    radius = checkedLength(radius, 1.0f, "circle radius");
    if (!finite(offset)) offset = {};

    // An inner radius of 0 means a solid disc: density 1 and radius 2 give a mass of about 12.57.
    // The offset adds to the moment below, since the disc turns about the body's origin and not
    // its own centre.
    const cpFloat mass = sane.density * cpAreaForCircle(0.0, radius);
    auto core = std::make_shared<Core>();
    // Mass and moment go on the body, not the shape, so they are known before the body joins a space.
    core->body = cpBodyNew(mass, cpMomentForCircle(mass, 0.0, radius, toCp(offset)));
    cpShape* shape = cpCircleShapeNew(core->body, radius, toCp(offset));
    applyMaterial(shape, sane);
    core->shapes.push_back(shape);
    return std::unique_ptr<PhysicsBody>(new PhysicsBody(Kind::Dynamic, sane, std::move(core)));
}

std::unique_ptr<PhysicsBody> PhysicsBody::createBox(PhysicsSize size, const PhysicsMaterial& material,
                                                    PhysicsVec offset) {
    const PhysicsMaterial sane = checkedMaterial(material);
    const float width = checkedLength(size.width, 1.0f, "box width");
    const float height = checkedLength(size.height, 1.0f, "box height");
    if (!finite(offset)) offset = {};

    // The same box feeds both the moment and the shape, so an offset affects them alike.
    const cpBB box =
        cpBBNew(offset.x - width / 2, offset.y - height / 2, offset.x + width / 2, offset.y + height / 2);
    // Density 1 and a size of 2 by 3 give a mass of 6.
    const cpFloat mass = sane.density * width * height;
    auto core = std::make_shared<Core>();
    core->body = cpBodyNew(mass, cpMomentForBox2(mass, box));
    cpShape* shape = cpBoxShapeNew2(core->body, box, 0.0);
    applyMaterial(shape, sane);
    core->shapes.push_back(shape);
    return std::unique_ptr<PhysicsBody>(new PhysicsBody(Kind::Dynamic, sane, std::move(core)));
}

PhysicsVec PhysicsBody::position() const { return fromCp(cpBodyGetPosition(core_->body)); }

void PhysicsBody::setPosition(PhysicsVec position) {
    // A NaN passed to Chipmunk would spread through the body's later motion, so the old position
    // is kept instead.
    if (!finite(position)) {
        Log::warning("physics: ignoring a body position that is not a number");
        return;
    }
    cpBodySetPosition(core_->body, toCp(position));
    // Recorded as already known, so the owner's own move is not taken for a movement by the
    // simulation.
    notifiedPosition_ = position;
    // Static shapes sit in a separate index that Chipmunk only refreshes on request.
    if (kind_ == Kind::Static && world_) world_->reindexStatic(core_);
}

float PhysicsBody::rotation() const {
    // Chipmunk angles are radians growing counter-clockwise, hence the sign change: an angle of
    // about -1.5708 reads as 90 degrees. setRotation applies the reverse.
    return -static_cast<float>(cpBodyGetAngle(core_->body)) * kDegreesPerRadian;
}

void PhysicsBody::setRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::warning("physics: ignoring a body rotation that is not a number");
        return;
    }
    cpBodySetAngle(core_->body, -degrees / kDegreesPerRadian);
    notifiedRotation_ = degrees;
    if (kind_ == Kind::Static && world_) world_->reindexStatic(core_);
}

PhysicsVec PhysicsBody::velocity() const { return fromCp(cpBodyGetVelocity(core_->body)); }

void PhysicsBody::setVelocity(PhysicsVec velocity) {
    // A static body is not moved by the step, so the request is dropped without a log line.
    if (kind_ == Kind::Static) return;
    if (!finite(velocity)) {
        Log::warning("physics: ignoring a body velocity that is not a number");
        return;
    }
    cpBodySetVelocity(core_->body, toCp(velocity));
}

float PhysicsBody::mass() const { return static_cast<float>(cpBodyGetMass(core_->body)); }

void PhysicsBody::setCategoryBitmask(uint32_t bits) {
    category_ = bits;
    applyFilter();
}

void PhysicsBody::setCollisionBitmask(uint32_t bits) {
    collision_ = bits;
    applyFilter();
}

// Rewrites the filter on every shape, since an edge box has four. Until a setter runs, the shapes
// keep Chipmunk's default of all bits set, the same as the initial field values.
void PhysicsBody::applyFilter() {
    // With no group, the masks alone decide. Category 1 with mask 2 meets category 2 with mask 1,
    // but if the second mask were 4 the pair would pass through each other.
    const cpShapeFilter filter = cpShapeFilterNew(CP_NO_GROUP, category_, collision_);
    for (cpShape* shape : core_->shapes) cpShapeSetFilter(shape, filter);
}

void PhysicsBody::notifyIfMoved() {
    const PhysicsVec now = position();
    const float turned = rotation();
    // The comparison is exact, so even the smallest change is reported, while a body that has not
    // moved costs no callback.
    if (now.x == notifiedPosition_.x && now.y == notifiedPosition_.y && turned == notifiedRotation_) return;
    // Stored before the callback runs, so a setPosition made inside it leaves its newer value in
    // the record.
    notifiedPosition_ = now;
    notifiedRotation_ = turned;
    if (positionCallback_) positionCallback_(*this);
}

}  // namespace easel
