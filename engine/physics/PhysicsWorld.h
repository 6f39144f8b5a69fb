#pragma once
// One physics world per physics scene. It steps its bodies in fixed substeps (the same frames give the
// same motion) and reports contacts to the handlers. Gravity defaults to (0, -98) design units/s², the
// usual default of 2D engines; scenes that want none set it.
//
// The world does not own its bodies. Adding or removing bodies from inside a contact handler is safe:
// the space applies it when the current substep ends.

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsTypes.h"

struct cpSpace;

namespace easel {

// An empty function accepts. Returning false from onBegin or onPreSolve rejects the contact for the rest
// of its life: the two bodies pass through each other until they separate, and onPostSolve is not
// called for it. onSeparate comes for every contact that began, rejected or not.
struct PhysicsContactHandlers {
    std::function<bool(PhysicsContact&)> onBegin;
    std::function<bool(PhysicsContact&, PhysicsContactPreSolve&)> onPreSolve;
    std::function<void(PhysicsContact&, const PhysicsContactPostSolve&)> onPostSolve;
    std::function<void(PhysicsContact&)> onSeparate;
};

class PhysicsWorld {
  public:
    static constexpr PhysicsVec kDefaultGravity{0.0f, -98.0f};
    static constexpr float kDefaultSubstep = 1.0f / 60.0f;
    // A frame never runs more substeps than this; time beyond it (a long stall) is dropped.
    static constexpr int kMaxSubstepsPerStep = 8;

    PhysicsWorld();
    // Takes the bodies still in it out of it; they stay valid.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A body is in at most one world: adding it here takes it out of the other.
    void addBody(PhysicsBody& body);
    void removeBody(PhysicsBody& body);
    bool contains(const PhysicsBody& body) const;
    size_t bodyCount() const { return bodies_.size(); }

    PhysicsVec gravity() const;
    void setGravity(PhysicsVec gravity);
    float substep() const { return substep_; }
    // Seconds per substep; not a positive number is logged and ignored.
    void setSubstep(float seconds);

    void setContactHandlers(PhysicsContactHandlers handlers);

    // Advances by dt seconds in whole substeps, keeping the remainder for the next call, then runs the
    // position callbacks of bodies that moved. Negative or non-number dt is logged and ignored.
    void step(float dt);

  private:
    friend class PhysicsBody;
    struct Trampolines;

    void insertIntoSpace(PhysicsBody::Core& core);
    void takeOutOfSpace(PhysicsBody::Core& core);
    // Applies additions, removals and re-indexing that handlers asked for while the space was locked.
    void applyDeferred();
    bool locked() const;
    // By address only, so it is safe on a pointer to a body that a callback has destroyed.
    bool isMember(const PhysicsBody* body) const;
    void reindexStatic(const std::shared_ptr<PhysicsBody::Core>& core);

    cpSpace* space_ = nullptr;
    std::vector<PhysicsBody*> bodies_;
    std::vector<PhysicsBody*> pendingAdds_;
    std::vector<std::shared_ptr<PhysicsBody::Core>> pendingRemovals_;
    std::vector<std::shared_ptr<PhysicsBody::Core>> pendingReindex_;
    // Held by each handler call, so a handler may replace the handlers.
    std::shared_ptr<const PhysicsContactHandlers> handlers_;
    float substep_ = kDefaultSubstep;
    double accumulated_ = 0.0;
    bool stepping_ = false;
};

}  // namespace easel
