/*
 * Flattens a node tree into a drawing list. visit() walks it recursively, appending each node with
 * its effective global z, and collectDrawOrder() then sorts by that z if the values differ and
 * strips it off.
 */
#include "engine/scene/DrawOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace easel {
namespace {

struct Drawn {
    float globalZ;
    Node* node;
};

// A node's global z is its own, or its nearest ancestor's that has one: handed down the walk rather
// than looked up from every node again.
void visit(Node* node, bool includeHidden, float inheritedZ, std::vector<Drawn>& out) {
    if (!includeHidden && !node->isVisible()) return;
    // Zero means inherit, so a node under a raised ancestor cannot ask for layer 0 itself.
    const float globalZ = node->getGlobalZOrder() != 0.0f ? node->getGlobalZOrder() : inheritedZ;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Stopping at the first non-negative z relies on children being sorted by local z.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], includeHidden, globalZ, out);
    out.push_back(Drawn{globalZ, node});
    for (; i < children.size(); ++i) visit(children[i], includeHidden, globalZ, out);
}

}  // namespace

std::vector<Node*> collectDrawOrder(Node* root, bool includeHidden) {
    std::vector<Node*> order;
    if (root == nullptr) return order;
    std::vector<Drawn> drawn;
    // A walk may start below the tree's root, so the z inherited from above is fetched once here.
    const Node* above = root->getParent();
    visit(root, includeHidden, above != nullptr ? above->getEffectiveGlobalZOrder() : 0.0f, drawn);
    const bool layered = std::any_of(drawn.begin(), drawn.end(),
                                     [&drawn](const Drawn& d) { return d.globalZ != drawn.front().globalZ; });
    // Stability keeps tree order within a layer: A(0), B(1), C(0) becomes A, C, B.
    if (layered)
        std::stable_sort(drawn.begin(), drawn.end(),
                         [](const Drawn& a, const Drawn& b) { return a.globalZ < b.globalZ; });
    order.reserve(drawn.size());
    for (const Drawn& d : drawn) order.push_back(d.node);
    return order;
}

}  // namespace easel
