/*
 * Sets up a scene the size of the director's visible area, with its anchor point at the centre.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace easel {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

}  // namespace easel
