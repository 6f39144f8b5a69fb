#pragma once
// Hit tests for touches given in one node's space (the activity layer's), done in the space of the
// tested node's parent, so that nodes deep in a scene file and a layer squeezed under a banner still
// play right. Boxes are the engine's bounding boxes (axis-aligned, after anchor, scale and rotation).

#include "engine/base/Geometry.h"

namespace easel {
class Node;
}

namespace kit {

// Whether a hidden node (or one under a hidden parent) can still be touched. The engine's boxes hit-test
// whether shown or not; most picks want the child to see what it touches.
enum class Hidden { Count, Ignore };

// `point` in `space`'s coordinates, expressed in the coordinates of `node`'s parent.
easel::Vec2 toParentSpace(const easel::Node& space, const easel::Node& node, const easel::Vec2& point);

// The node's box contains the point (given in `space`). A null node, or one at scale 0 in x or y, is
// never hit: a button that waits at scale 0 cannot be tapped.
bool hits(const easel::Node& space, const easel::Node* node, const easel::Vec2& point,
          Hidden hidden = Hidden::Count);

// The two boxes meet: compared in their parent's space when they share a parent, as world boxes
// otherwise. Null nodes and nodes at scale 0 never meet anything.
bool overlaps(const easel::Node* a, const easel::Node* b, Hidden hidden = Hidden::Count);

// Puts the node's position at the point (given in `space`), in its parent's space.
void moveTo(const easel::Node& space, easel::Node* node, const easel::Vec2& point);

// The node and every ancestor are visible.
bool shownOnStage(const easel::Node& node);

}  // namespace kit
