#pragma once
// The set-up every game screen shares: the accelerometer listener, one swallowing touch listener bound
// to the layer's handlers, and a particle system parked at the screen centre. Listeners are registered
// with the layer's scene-graph priority, so they go when the layer goes.

#include <functional>
#include <type_traits>

#include "engine/director/Director.h"
#include "engine/event/EventListener.h"

namespace easel {
class Node;
class ParticleSystem;
}  // namespace easel

// Switches the accelerometer on and registers a listener for it on the owner.
void listenToAccelerometer(
    easel::Node* owner, std::function<void(easel::Acceleration*, easel::Event*)> onAcceleration =
                            [](easel::Acceleration*, easel::Event*) {});

// Registers the layer's own touch handlers; a null `moved` leaves moves unheard.
template <class Layer>
void listenToTouches(Layer* layer, bool (std::type_identity_t<Layer>::*began)(easel::Touch*, easel::Event*),
                     void (std::type_identity_t<Layer>::*moved)(easel::Touch*, easel::Event*),
                     void (std::type_identity_t<Layer>::*ended)(easel::Touch*, easel::Event*),
                     void (std::type_identity_t<Layer>::*cancelled)(easel::Touch*, easel::Event*)) {
    easel::EventListenerTouchOneByOne* touches = easel::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [layer, began](easel::Touch* touch, easel::Event* event) {
        return (layer->*began)(touch, event);
    };
    if (moved != nullptr) {
        touches->onTouchMoved = [layer, moved](easel::Touch* touch, easel::Event* event) {
            (layer->*moved)(touch, event);
        };
    }
    touches->onTouchEnded = [layer, ended](easel::Touch* touch, easel::Event* event) {
        (layer->*ended)(touch, event);
    };
    touches->onTouchCancelled = [layer, cancelled](easel::Touch* touch, easel::Event* event) {
        (layer->*cancelled)(touch, event);
    };
    easel::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, layer);
}

// Adds the system under the parent at the screen centre, stopped until a touch or a cue starts it.
void addStoppedParticles(easel::Node* parent, easel::ParticleSystem* particles, int zOrder);
