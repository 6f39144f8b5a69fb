/*
 * Drives a particle emitter by hand with chosen frame lengths and inspects its living particles,
 * without a scene or a renderer. Births follow the emission rate, the particle limit divided by
 * the lifespan, so many tests pick numbers for which the time of a birth is known in advance. From
 * there they check the limit, stopping and resetting, both kinds of motion, the fade of colour and
 * size, and repeatability. Variances are left at their defaults unless a test needs them, which
 * keeps the expected values exact enough to compare.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/particles/ParticleEmitter.h"

namespace easel {
namespace {

ParticleConfig burst(int maxParticles, float lifespan) {
    ParticleConfig config;
    config.maxParticles = maxParticles;
    config.lifespan = lifespan;
    config.startSize = 10.0f;
    return config;
}

// Advances in whole frames, so the last one can pass the requested time by a little less than dt.
// The tests leave room for that: 0.4 s of running must stay clear of a 0.5 s duration.
void run(ParticleEmitter& emitter, float seconds, float dt = 1.0f / 30.0f) {
    for (float t = 0.0f; t < seconds; t += dt) emitter.update(dt);
}

TEST(ParticleEmitter, NeverHoldsMoreThanMaxParticles) {
    struct Case {
        int maxParticles;
        float lifespan;
        float lifespanVariance;
        float dt;
    };
    // The rows mix short and long frames with steady and varied lifespans. In the fourth, one 10 s
    // frame at 3 / 0.1 = 30 births per second would earn 300 particles, yet 3 is the most that may
    // live. In the last, a birth comes every 5 s and the 300 frames last 10 s, so at least one is
    // seen.
    const Case cases[] = {{10, 1.0f, 0.0f, 1.0f / 30.0f},
                          {10, 1.0f, 0.9f, 1.0f / 60.0f},
                          {100, 0.5f, 0.2f, 0.25f},
                          {3, 0.1f, 0.0f, 10.0f},
                          {1, 5.0f, 0.0f, 1.0f / 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        ParticleConfig config = burst(c.maxParticles, c.lifespan);
        config.lifespanVariance = c.lifespanVariance;
        ParticleEmitter emitter(config);
        int most = 0;
        for (int frame = 0; frame < 300; ++frame) {
            emitter.update(c.dt);
            EXPECT_LE(emitter.particleCount(), c.maxParticles);
            most = std::max(most, emitter.particleCount());
        }
        // An emitter that never emitted would pass the limit check, so some particle must have
        // lived.
        EXPECT_GT(most, 0);
    }
}

TEST(ParticleEmitter, AFullSystemStaysFullAtTheEmissionRate) {
    ParticleEmitter emitter(burst(30, 1.0f));
    run(emitter, 3.0f);
    // A birth falls due every 1/30 s, the same length as a frame, so births and deaths can land on
    // either side of a frame's end. The bound leaves room for two missing particles.
    EXPECT_GE(emitter.particleCount(), 28);
}

TEST(ParticleEmitter, StopLetsTheLivingFinishAndResetStartsAgain) {
    ParticleConfig config = burst(20, 1.0f);
    config.lifespanVariance = 0.5f;
    ParticleEmitter emitter(config);
    run(emitter, 1.0f);
    ASSERT_GT(emitter.particleCount(), 0);

    emitter.stop();
    EXPECT_FALSE(emitter.isActive());
    int previous = emitter.particleCount();
    emitter.update(1.0f / 30.0f);
    EXPECT_GT(emitter.particleCount(), 0) << "stopping does not remove living particles";
    // The longest life is 1.0 + 0.5 = 1.5 s, and these 60 frames last 2 s, so nothing can be left
    // afterwards.
    for (int frame = 0; frame < 60; ++frame) {
        emitter.update(1.0f / 30.0f);
        EXPECT_LE(emitter.particleCount(), previous) << "no new particles after stop";
        previous = emitter.particleCount();
    }
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_FALSE(emitter.isAlive());

    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    // At 20 / 1 births per second, 0.2 s is enough for about four particles.
    emitter.update(0.2f);
    EXPECT_GT(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, ResetDropsTheOldParticles) {
    ParticleEmitter emitter(burst(50, 2.0f));
    run(emitter, 1.0f);
    ASSERT_GT(emitter.particleCount(), 10);
    emitter.reset();
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, AFiniteDurationStopsByItself) {
    ParticleConfig config = burst(20, 0.2f);
    config.duration = 0.5f;
    ParticleEmitter emitter(config);
    run(emitter, 0.4f);
    EXPECT_TRUE(emitter.isActive());
    // The running time now adds up to about 0.7 s, past the 0.5 s duration. The next run of 0.5 s
    // outlasts the 0.2 s lives of the particles that remain.
    run(emitter, 0.3f);
    EXPECT_FALSE(emitter.isActive());
    run(emitter, 0.5f);
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, RadialParticlesCircleTheirBirthPoint) {
    ParticleConfig config = burst(40, 2.0f);
    config.mode = EmitterMode::Radial;
    config.maxRadius = 50.0f;
    // Equal radii keep each particle at 50 units for its whole life, so any change in distance is
    // an error in the circling.
    config.minRadius = 50.0f;
    config.rotatePerSecond = 180.0f;
    config.angleVariance = 180.0f;
    ParticleEmitter emitter(config);
    emitter.setEmitterPosition({300, 200});
    emitter.update(0.1f);
    ASSERT_GT(emitter.particleCount(), 0);
    // The position is copied because the update changes the particle in place. Twenty frames at
    // 180 degrees per second turn it by 60 degrees, a chord of 50 units, and its 2 s life does not
    // end in that time.
    const Vec2 before = emitter.particles()[0].position;
    for (int frame = 0; frame < 20; ++frame) {
        emitter.update(1.0f / 60.0f);
        for (const Particle& p : emitter.particles())
            EXPECT_NEAR(p.position.distance({300, 200}), 50.0f, 1e-3f);
    }
    EXPECT_GT(emitter.particles()[0].position.distance(before), 5.0f) << "particles move round the circle";
}

TEST(ParticleEmitter, RadialRadiusShrinksFromMaxToMinOverALife) {
    ParticleConfig config = burst(1, 1.0f);
    config.mode = EmitterMode::Radial;
    config.maxRadius = 100.0f;
    config.minRadius = 20.0f;
    ParticleEmitter emitter(config);
    // One particle per second means the first birth is due after a full second; the extra
    // millisecond carries the emitter past it despite rounding.
    emitter.update(1.001f);  // the one particle is born
    ASSERT_EQ(emitter.particleCount(), 1);
    const float bornAt = emitter.particles()[0].offset.length();
    emitter.update(0.5f);
    ASSERT_EQ(emitter.particleCount(), 1);
    // The radius loses 100 - 20 = 80 units over one second, so 40 in half a second. Measuring from
    // bornAt leaves out whatever part of the birth frame the particle had already lived.
    EXPECT_NEAR(emitter.particles()[0].offset.length(), bornAt - 40.0f, 0.5f);
}

TEST(ParticleEmitter, GravityAcceleratesAndSpeedMovesAlongTheAngle) {
    ParticleConfig config = burst(1, 10.0f);
    config.gravity = {0.0f, -100.0f};
    config.angle = 0.0f;
    config.speed = 50.0f;
    ParticleEmitter emitter(config);
    emitter.update(10.01f);  // birth
    ASSERT_EQ(emitter.particleCount(), 1);
    const Vec2 start = emitter.particles()[0].offset;
    // Over one second the particle moves 50 units sideways and falls 100 / 2 = 50. Steps of 1/600
    // s keep the integration error near 0.08 units, well inside the tolerance of 1.
    const float dt = 1.0f / 600.0f;
    for (int step = 0; step < 600; ++step) emitter.update(dt);
    const Vec2 moved = emitter.particles()[0].offset - start;
    EXPECT_NEAR(moved.x, 50.0f, 1.0f);
    EXPECT_NEAR(moved.y, -50.0f, 1.0f);
}

TEST(ParticleEmitter, ParticlesKeepTheirBirthPlaceWhenTheEmitterMoves) {
    ParticleEmitter emitter(burst(100, 5.0f));
    emitter.setEmitterPosition({0, 0});
    emitter.update(0.2f);
    const int early = emitter.particleCount();
    ASSERT_GT(early, 0);
    emitter.setEmitterPosition({500, 0});
    emitter.update(0.2f);
    int nearOld = 0;
    int nearNew = 0;
    for (const Particle& p : emitter.particles()) {
        if (p.position.distance({0, 0}) < 1.0f) ++nearOld;
        if (p.position.distance({500, 0}) < 1.0f) ++nearNew;
    }
    // The particles have no speed and live 5 s, so all the early ones must still be at the old
    // place. The sum below also rules out births anywhere between the two places.
    EXPECT_EQ(nearOld, early);
    EXPECT_GT(nearNew, 0);
    EXPECT_EQ(nearOld + nearNew, emitter.particleCount());
}

TEST(ParticleEmitter, ColourAndSizeMoveFromStartToFinishOverALife) {
    ParticleConfig config = burst(1, 1.0f);
    config.startColor = {1, 0, 0, 1};
    config.finishColor = {0, 0, 1, 0};
    config.startSize = 40.0f;
    config.finishSize = 0.0f;
    ParticleEmitter emitter(config);
    emitter.update(1.001f);
    ASSERT_EQ(emitter.particleCount(), 1);
    emitter.update(0.5f);
    ASSERT_EQ(emitter.particleCount(), 1);
    const Particle& p = emitter.particles()[0];
    // Half a life has passed, so each value stands midway: red and alpha go from 1 to 0, blue from
    // 0 to 1, and size from 40 to 0.
    EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.size, 20.0f, 1.0f);
}

TEST(ParticleEmitter, RepeatsItselfForTheSameGeneratorSequence) {
    ParticleConfig config = burst(50, 1.0f);
    config.speed = 100.0f;
    config.speedVariance = 50.0f;
    config.angleVariance = 180.0f;
    config.lifespanVariance = 0.5f;
    const auto positions = [&] {
        // Seeding comes before the emitter is built, so both runs draw the same numbers from the
        // same starting point. The positions can then be compared exactly, without a tolerance.
        std::srand(99);
        ParticleEmitter emitter(config);
        run(emitter, 2.0f);
        std::vector<float> out;
        for (const Particle& p : emitter.particles()) out.insert(out.end(), {p.position.x, p.position.y});
        return out;
    };
    const std::vector<float> first = positions();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, positions());
}

}  // namespace
}  // namespace easel
