/*
 * Registers an accelerometer listener tied to a node's lifetime and places particle systems,
 * stopped, at a fixed point.
 */
#include "services/ScreenSetUp.h"

#include <utility>

#include "engine/particles/ParticleSystem.h"

namespace {

const easel::Vec2 kCentre(480.0f, 320.0f);

}  // namespace

void listenToAccelerometer(easel::Node* owner,
                           std::function<void(easel::Acceleration*, easel::Event*)> onAcceleration) {
    easel::Director::instance().setAccelerometerEnabled(true);
    easel::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        easel::EventListenerAcceleration::create(std::move(onAcceleration)), owner);
}

void addStoppedParticles(easel::Node* parent, easel::ParticleSystem* particles, int zOrder) {
    // Both pointers are used unchecked, so callers must pass existing objects.
    particles->setPosition(kCentre);
    parent->addChild(particles, zOrder);
    particles->stop();
}
