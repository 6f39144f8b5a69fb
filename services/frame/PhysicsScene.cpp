/*
 * Advances the scene's own physics world by the frame time, after the base update, once entering
 * has scheduled updates.
 */
#include "services/frame/PhysicsScene.h"

#include "engine/base/Ref.h"

PhysicsScene* PhysicsScene::create() { return easel::makeAutoreleased<PhysicsScene>(); }

bool PhysicsScene::init() { return easel::Scene::init(); }

void PhysicsScene::onEnter() {
    easel::Scene::onEnter();
    scheduleUpdate();
}

void PhysicsScene::update(float dt) {
    easel::Scene::update(dt);
    world_->step(dt);
}
