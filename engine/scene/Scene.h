#pragma once
// The root of a tree the director runs. Content size = the visible size (960 x 640); its space is the
// world space of every node in it.

#include "engine/scene/Node.h"

namespace easel {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

}  // namespace easel
