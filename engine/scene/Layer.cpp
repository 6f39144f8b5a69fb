/*
 * Sets up a node that takes its size from the director once, in init, so a later change of the
 * visible size does not reach it.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace easel {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

}  // namespace easel
