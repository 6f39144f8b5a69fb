#pragma once
// A scene that holds a physics world and steps it once per frame while the scene is on stage. The
// world lives exactly as long as the scene; layers keep a plain pointer to it.

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

class PhysicsScene : public easel::Scene {
  public:
    static PhysicsScene* create();
    bool init() override;

    easel::PhysicsWorld* getPhysicsWorld() const { return world_.get(); }

    void onEnter() override;
    void update(float dt) override;

  private:
    std::unique_ptr<easel::PhysicsWorld> world_ = std::make_unique<easel::PhysicsWorld>();
};
