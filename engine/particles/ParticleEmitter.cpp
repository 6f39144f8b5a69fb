/*
 * Simulates one emitter's particles on the CPU. Each update first ages and moves the living
 * particles, then, while emitting is on, turns the elapsed time into births, so newborns wait for
 * the next step before moving. A birth draws its start and end values at random and stores the
 * difference as a rate per second, which the aging step adds up until the particle's time runs
 * out. The fraction of time left between births is carried from one update to the next.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace easel {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// -1..1 from the standard generator.
float spread() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Each channel gets its own draw, in the order r, g, b, a. Reordering the draws here or in emit()
// changes the outcome of a run repeated with the same seed.
Color4F varied(const Color4F& base, const Color4F& variance) {
    const float r = clamp01(base.r + variance.r * spread());
    const float g = clamp01(base.g + variance.g * spread());
    const float b = clamp01(base.b + variance.b * spread());
    const float a = clamp01(base.a + variance.a * spread());
    return {r, g, b, a};
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config) : config_(std::move(config)) {
    // A negative count cast to size_t would become a huge request, hence the floor at zero.
    // update() never goes past maxParticles, so births stay within this reserved block.
    particles_.reserve(static_cast<std::size_t>(std::max(0, config_.maxParticles)));
}

// Keeps the living particles and restarts only the clock that is compared with the duration.
void ParticleEmitter::start() {
    active_ = true;
    elapsed_ = 0.0f;
}

void ParticleEmitter::stop() {
    active_ = false;
    // Drops the saved-up time so that a later start() does not begin with part of a birth already
    // due.
    emitCounter_ = 0.0f;
}

void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
}

void ParticleEmitter::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    // A variance larger than the lifespan can go below zero: lifespan 1, variance 2 and a draw of
    // -1 give -1, stored as 0.
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * spread());
    p.birthPosition = emitterPosition_;
    p.offset = {c.sourcePosition.x + c.sourcePositionVariance.x * spread(),
                c.sourcePosition.y + c.sourcePositionVariance.y * spread()};
    p.position = p.birthPosition + p.offset;

    p.color = varied(c.startColor, c.startColorVariance);
    const Color4F end = varied(c.finishColor, c.finishColorVariance);
    // A particle with no life left is removed on its first update; the deltas then never apply.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    // Rates are per second of life: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    // With no finish size the particle keeps its start size, and no random number is drawn for the
    // end.
    if (c.finishSize < 0.0f) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * spread();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * spread();
    p.deltaRotation = (endRotation - p.rotation) / life;

    // Serves both modes: the launch direction under gravity, the starting place on the circle in
    // radial mode.
    const float angle = (c.angle + c.angleVariance * spread()) * kDegreesToRadians;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVariance * spread();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAcceleration = c.radialAcceleration + c.radialAccelVariance * spread();
        p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelVariance * spread();
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVariance * spread();
        const float endRadius = c.minRadius + c.minRadiusVariance * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kDegreesToRadians;
        // Radial particles circle the emitter itself; the source offset does not apply.
        p.offset = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        p.position = p.birthPosition + p.offset;
    }
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    advance(dt);
    if (!active_) return;
    // Particles born now start their lives at the end of this step, so they are not aged by it.
    const float rate = config_.emissionRate();
    if (rate > 0.0f) {
        const float interval = 1.0f / rate;
        if (particleCount() < config_.maxParticles) emitCounter_ += dt;
        // With 100 particles and a lifespan of 2 the rate is 50 and the interval 0.02. A step of
        // 0.05 then gives two births and leaves 0.01 for the next update.
        while (particleCount() < config_.maxParticles && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        // A full system does not save up a burst for when room appears.
        if (particleCount() >= config_.maxParticles) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    // A duration of 0 still gets one update's worth of births before emitting stops; a negative
    // one never ends.
    if (config_.duration >= 0.0f && elapsed_ > config_.duration) stop();
}

void ParticleEmitter::advance(float dt) {
    const bool gravityMode = config_.mode == EmitterMode::Gravity;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Draw order of particles carries no meaning; swap-remove keeps this linear.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put because the particle just moved into this slot has not been
            // advanced yet.
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            const float length = p.offset.length();
            // A particle exactly at its birth position has no outward direction, and dividing by
            // its zero length would give NaN.
            if (length > 0.0f) radial = p.offset / length;
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAcceleration;
            const Vec2 acceleration = radial * p.radialAcceleration + tangential + config_.gravity;
            // Velocity changes first and the offset then uses the new value. From rest, an
            // acceleration of -100 over 0.1 seconds gives a velocity of -10 and a move of -1.
            p.velocity += acceleration * dt;
            p.offset += p.velocity * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Must match the formula in emit(), or particles would jump on their first step. Angle
            // 0 lies to the left of the centre, at (-radius, 0).
            p.offset = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.position = p.birthPosition + p.offset;
        p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                   clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

}  // namespace easel
