#pragma once
// The particle simulation, free of nodes and GL. Particles keep the world position they were born at
// (the emitter may move while they live). Randomness comes from the C library's rand(), like the rest of
// the game, so a run is repeatable when the generator's sequence is.

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/particles/ParticleConfig.h"

namespace easel {

struct Particle {
    Vec2 position;  // world position (design units): birth position + offset
    Color4F color;
    float size = 0.0f;
    float rotation = 0.0f;  // degrees
    float timeToLive = 0.0f;

    // Integration state.
    Vec2 birthPosition;
    Vec2 offset;  // from the birth position
    Color4F deltaColor{0, 0, 0, 0};
    float deltaSize = 0.0f;
    float deltaRotation = 0.0f;
    // Gravity mode.
    Vec2 velocity;
    float radialAcceleration = 0.0f;
    float tangentialAcceleration = 0.0f;
    // Radial mode.
    float angle = 0.0f;             // radians
    float degreesPerSecond = 0.0f;  // radians per second, despite the key's name
    float radius = 0.0f;
    float deltaRadius = 0.0f;
};

class ParticleEmitter {
  public:
    explicit ParticleEmitter(ParticleConfig config);

    const ParticleConfig& config() const { return config_; }

    // Where new particles are born, in world units.
    void setEmitterPosition(Vec2 position) { emitterPosition_ = position; }
    Vec2 emitterPosition() const { return emitterPosition_; }

    // Emitting starts at construction.
    void start();
    // No new particles; the living ones finish their lives.
    void stop();
    // Removes every particle and starts emitting from the beginning.
    void reset();
    bool isActive() const { return active_; }
    // Still something to draw or to emit.
    bool isAlive() const { return active_ || !particles_.empty(); }

    void update(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

  private:
    void emit();
    void advance(float dt);

    ParticleConfig config_;
    Vec2 emitterPosition_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
};

}  // namespace easel
