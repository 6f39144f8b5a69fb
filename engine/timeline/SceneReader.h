#pragma once
// Builds node trees and timelines from scene files (see assets-src/scenes/README.md).
//
// Like Sprite::create, these never return nullptr, because game code does not check: a missing or
// refused file is logged and gives an empty node or an empty timeline (no animations). A missing
// image, particle file or referenced scene inside a file is logged with its name and the scene file's,
// and that node stays in the tree, empty.

#include <string_view>

#include "engine/scene/Node.h"
#include "engine/timeline/SceneFileData.h"
#include "engine/timeline/Timeline.h"

namespace easel {

class SceneReader {
  public:
    // Autoreleased. Reference nodes hold the other file's tree below them (their own fields win); a
    // reference that leads back to a file being built, or nests deeper than kMaxReferenceDepth, is
    // logged and left empty.
    static Node* createNode(std::string_view fileName);
    // Autoreleased; run it on the node that stands for the file's root (node->runAction(timeline)).
    static Timeline* createTimeline(std::string_view fileName);

    // The same from data already read; fileName names it in log lines.
    static Node* createNode(const SceneFileData& data);

    static constexpr int kMaxReferenceDepth = 8;
};

}  // namespace easel
