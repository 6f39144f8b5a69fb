#pragma once
// A full-screen node: content size = the visible size (960 x 640), anchor (0.5, 0.5), and its position
// is its bottom-left corner. Scale and rotation pivot on the anchor, so anchor (0, 0) with scaleY 0.9
// squashes it towards the bottom edge (bottom stays at y, top at y + 576).

#include "engine/scene/Node.h"

namespace easel {

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
};

}  // namespace easel
