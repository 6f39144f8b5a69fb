#pragma once
// The order in which a tree's nodes are drawn: within a node, children with local z < 0, then the node,
// then the other children (siblings by local z, then insertion); the whole list is then stably sorted
// by effective global z (higher draws later). The renderer draws in this order and touch priority is
// its reverse.

#include <vector>

namespace easel {

class Node;

// With includeHidden false, invisible nodes and their subtrees are left out (what the renderer wants).
std::vector<Node*> collectDrawOrder(Node* root, bool includeHidden);

}  // namespace easel
