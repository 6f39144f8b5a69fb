/*
 * Steps a Chipmunk space in fixed slices and keeps the engine's list of bodies in line with what
 * that space holds. step() saves up frame time, runs the slices, then the position callbacks.
 * Contact handlers run inside a slice, through the trampolines, while the space is locked; adds,
 * removals and reindexing asked for then wait in the pending lists until applyDeferred() runs
 * right after that slice. So bodies_ and a body's world_ change at once, while the space may lag
 * behind them until the slice ends. bodies_ holds plain pointers and owns nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyCore.h"

namespace easel {
namespace {

template <typename T>
bool eraseFirst(std::vector<T>& items, const T& item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

// The packaged Chipmunk is built with its debug checks, and the first space it makes prints a banner
// on standard output, which is the player's own output. That one creation writes to /dev/null.
cpSpace* newSpace() {
    static std::once_flag first;
    cpSpace* space = nullptr;
    std::call_once(first, [&space] {
        // Flushed before the swap so text already buffered still reaches the real output, and
        // again after the creation so the banner leaves the buffer while /dev/null is in place.
        std::fflush(stdout);
        const int saved = ::dup(STDOUT_FILENO);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved descriptor the output could not be put back, so it is then left alone
        // and the banner shows.
        const bool quiet = saved >= 0 && sink >= 0 && ::dup2(sink, STDOUT_FILENO) >= 0;
        space = cpSpaceNew();
        std::fflush(stdout);
        if (quiet) ::dup2(saved, STDOUT_FILENO);
        if (sink >= 0) ::close(sink);
        if (saved >= 0) ::close(saved);
    });
    // Only the call that ran the lambda has a space by now; later calls create theirs here, with
    // the output untouched.
    return space != nullptr ? space : cpSpaceNew();
}

}  // namespace

// Chipmunk calls plain functions; these forward to the handlers the world holds at that moment.
struct PhysicsWorld::Trampolines {
    // Returns a shared copy, so a handler that calls setContactHandlers does not destroy the
    // function it is running in.
    static std::shared_ptr<const PhysicsContactHandlers> handlers(cpDataPointer data) {
        return static_cast<PhysicsWorld*>(data)->handlers_;
    }

    static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
        auto held = handlers(data);
        if (!held || !held->onBegin) return cpTrue;
        PhysicsContact contact(arbiter);
        // A false answer makes Chipmunk ignore the pair until the shapes separate.
        return held->onBegin(contact) ? cpTrue : cpFalse;
    }

    static cpBool preSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
        auto held = handlers(data);
        if (!held || !held->onPreSolve) return cpTrue;
        PhysicsContact contact(arbiter);
        PhysicsContactPreSolve solve(arbiter);
        if (held->onPreSolve(contact, solve)) return cpTrue;
        // Chipmunk would reject it for this substep only; rejection here lasts until separation.
        return cpArbiterIgnore(arbiter);
    }

    static void postSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
        auto held = handlers(data);
        if (!held || !held->onPostSolve) return;
        PhysicsContact contact(arbiter);
        const PhysicsContactPostSolve solve(arbiter);
        held->onPostSolve(contact, solve);
    }

    static void separate(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
        auto held = handlers(data);
        if (!held || !held->onSeparate) return;
        PhysicsContact contact(arbiter);
        held->onSeparate(contact);
    }
};

PhysicsWorld::PhysicsWorld() : space_(newSpace()) {
    cpSpaceSetGravity(space_, toCp(kDefaultGravity));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = &Trampolines::begin;
    handler->preSolveFunc = &Trampolines::preSolve;
    handler->postSolveFunc = &Trampolines::postSolve;
    handler->separateFunc = &Trampolines::separate;
    // The trampolines get the world back from this pointer, so the world must stay at one address
    // while the space lives.
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
    assert(!stepping_ && "a physics world destroyed from inside its own step");
    // Removing shapes reports separations; nobody should hear them from a dying world.
    handlers_.reset();
    while (!bodies_.empty()) removeBody(*bodies_.back());
    applyDeferred();
    cpSpaceFree(space_);
}

bool PhysicsWorld::locked() const { return cpSpaceIsLocked(space_) != cpFalse; }

void PhysicsWorld::insertIntoSpace(PhysicsBody::Core& core) {
    cpSpaceAddBody(space_, core.body);
    for (cpShape* shape : core.shapes) cpSpaceAddShape(space_, shape);
}

void PhysicsWorld::takeOutOfSpace(PhysicsBody::Core& core) {
    // Shapes go first, since removing a body leaves its shapes in the space. The contains checks
    // make a repeated call harmless.
    for (cpShape* shape : core.shapes)
        if (cpSpaceContainsShape(space_, shape)) cpSpaceRemoveShape(space_, shape);
    if (cpSpaceContainsBody(space_, core.body)) cpSpaceRemoveBody(space_, core.body);
}

void PhysicsWorld::addBody(PhysicsBody& body) {
    if (body.world_ == this) return;
    if (body.world_) body.world_->removeBody(body);

    // Asks the space rather than world_, which removeBody clears at once even when the actual
    // removal has to wait for the end of a substep.
    cpSpace* holder = cpBodyGetSpace(body.core_->body);
    if (holder == space_) {
        // Removed and added back within one substep: it never left the space.
        eraseFirst(pendingRemovals_, body.core_);
    } else if (holder != nullptr) {
        Log::error("physics: a body still leaving another world cannot join this one yet");
        return;
    } else if (locked()) {
        // The space refuses changes while it is locked, yet the body counts as a member from here
        // on.
        pendingAdds_.push_back(&body);
    } else {
        insertIntoSpace(*body.core_);
    }
    bodies_.push_back(&body);
    body.world_ = this;
}

void PhysicsWorld::removeBody(PhysicsBody& body) {
    if (body.world_ != this) return;
    eraseFirst(bodies_, &body);
    body.world_ = nullptr;
    if (eraseFirst(pendingAdds_, &body)) return;  // never reached the space
    // The queue shares the Core, so the Chipmunk objects outlive a body destroyed inside a
    // handler.
    if (locked())
        pendingRemovals_.push_back(body.core_);
    else
        takeOutOfSpace(*body.core_);
}

bool PhysicsWorld::contains(const PhysicsBody& body) const { return body.world_ == this; }

// Compares addresses without reading through the pointer, so it may be asked about a body that has
// been destroyed.
bool PhysicsWorld::isMember(const PhysicsBody* body) const {
    return std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end();
}

void PhysicsWorld::reindexStatic(const std::shared_ptr<PhysicsBody::Core>& core) {
    // A body still waiting to be added needs nothing here: adding a shape computes its bounds from
    // the body's current position.
    if (cpBodyGetSpace(core->body) != space_) return;
    if (locked())
        pendingReindex_.push_back(core);
    else
        cpSpaceReindexShapesForBody(space_, core->body);
}

void PhysicsWorld::applyDeferred() {
    // Moved out first: the steps below never defer, but a handler run by a removal might add again.
    auto removals = std::move(pendingRemovals_);
    auto adds = std::move(pendingAdds_);
    auto reindex = std::move(pendingReindex_);
    pendingRemovals_.clear();
    pendingAdds_.clear();
    pendingReindex_.clear();
    for (auto& core : removals) takeOutOfSpace(*core);
    // A handler run by the removals above may have removed or destroyed a body in this list, so
    // membership is checked before the pointer is used.
    for (PhysicsBody* body : adds)
        if (isMember(body) && cpBodyGetSpace(body->core_->body) == nullptr) insertIntoSpace(*body->core_);
    for (auto& core : reindex)
        if (cpBodyGetSpace(core->body) == space_) cpSpaceReindexShapesForBody(space_, core->body);
}

PhysicsVec PhysicsWorld::gravity() const { return fromCp(cpSpaceGetGravity(space_)); }

void PhysicsWorld::setGravity(PhysicsVec gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Log::warning("physics: ignoring a gravity that is not a number");
        return;
    }
    cpSpaceSetGravity(space_, toCp(gravity));
}

void PhysicsWorld::setSubstep(float seconds) {
    // A substep of zero would never use up the saved time, and each step() would run to its cap.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::warning("physics: ignoring substep %g", seconds);
        return;
    }
    substep_ = seconds;
}

void PhysicsWorld::setContactHandlers(PhysicsContactHandlers handlers) {
    handlers_ = std::make_shared<const PhysicsContactHandlers>(std::move(handlers));
}

void PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) {
        Log::warning("physics: ignoring step of %g s", dt);
        return;
    }
    assert(!stepping_ && "PhysicsWorld::step called from inside a step");
    stepping_ = true;
    // Time short of a full substep carries over: with a substep of 0.02, a dt of 0.05 runs two
    // substeps and leaves about 0.01 for the next call.
    accumulated_ += dt;
    // The tolerance keeps frames of 1/30 s at exactly two substeps of 1/60 s despite rounding.
    const double tolerance = 1e-7;
    int substeps = 0;
    while (accumulated_ + tolerance >= substep_ && substeps < kMaxSubstepsPerStep) {
        cpSpaceStep(space_, substep_);
        applyDeferred();
        accumulated_ -= substep_;
        ++substeps;
    }
    // A whole substep left over means the cap was hit; that backlog is dropped so slow frames do
    // not pile up work. A value below zero comes from the tolerance: 0.01999995 passes for 0.02
    // and leaves -0.00000005.
    if (accumulated_ >= substep_ || accumulated_ < 0.0) accumulated_ = 0.0;

    if (substeps > 0) {
        // A callback may remove or destroy any body, so walk a copy and skip those that have left.
        const std::vector<PhysicsBody*> moved = bodies_;
        for (PhysicsBody* body : moved)
            if (isMember(body) && body->kind() == PhysicsBody::Kind::Dynamic) body->notifyIfMoved();
    }
    // Cleared only after the position callbacks, so they too count as inside the step and must not
    // call step() or destroy the world.
    stepping_ = false;
}

}  // namespace easel
