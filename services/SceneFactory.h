#pragma once
// The two-phase construction every screen class shares. `create` constructs the layer, runs its set-up
// (init) and autoreleases it; a failed set-up destroys it and yields nullptr. `createScene` puts one new
// layer into a new plain scene.

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

template <typename LayerClass>
LayerClass* createLayer() {
    return easel::makeAutoreleased<LayerClass>();
}

// nullptr, with a log line, when the layer's set-up failed: runScene keeps the current scene then.
template <typename LayerClass>
easel::Scene* createSceneWith(const char* className) {
    LayerClass* layer = LayerClass::create();
    if (layer == nullptr) {
        easel::Log::error("%s: set-up failed, no scene", className);
        return nullptr;
    }
    easel::Scene* scene = easel::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(layer);
    return scene;
}
