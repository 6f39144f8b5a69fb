#pragma once
// Scene layers of the tests' own, built on the game's base chain, run as the first scene.

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "services/loadAd.h"

namespace services_test {

// A layer with the sound button where the main menu has it, over a touch listener of the layer itself
// that counts the touches reaching it.
class SoundButtonLayer : public loadAd {
  public:
    static constexpr float kButtonX = 60.0f;
    static constexpr float kButtonY = 580.0f;

    static SoundButtonLayer* create() { return easel::makeAutoreleased<SoundButtonLayer>(); }
    bool init() override {
        if (!loadAd::init()) return false;
        addSoundButton(kButtonX, kButtonY, this);
        return true;
    }
    void onEnter() override {
        loadAd::onEnter();
        auto* listener = easel::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](easel::Touch*, easel::Event*) {
            ++touchesBelow;
            return true;
        };
        easel::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                this);
    }
    int touchesBelow = 0;
};

class PlainLayer : public loadAd {
  public:
    static PlainLayer* create() { return easel::makeAutoreleased<PlainLayer>(); }
};

template <typename LayerClass>
easel::Scene* sceneWith(LayerClass* layer) {
    easel::Scene* scene = easel::Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace services_test
