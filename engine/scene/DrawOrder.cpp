/*
 * Lists a tree's nodes by a recursive walk and then a stable sort on effective global z, so nodes
 * with equal values keep the order of the walk.
 */
#include "engine/scene/DrawOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace easel {
namespace {

void visit(Node* node, bool includeHidden, std::vector<Node*>& out) {
    if (!includeHidden && !node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Relies on children being sorted by local z: with -1, 0 and 2, the first comes before the
    // node and the others after.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], includeHidden, out);
    out.push_back(node);
    for (; i < children.size(); ++i) visit(children[i], includeHidden, out);
}

}  // namespace

std::vector<Node*> collectDrawOrder(Node* root, bool includeHidden) {
    std::vector<Node*> order;
    if (root == nullptr) return order;
    visit(root, includeHidden, order);
    std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
        return a->getEffectiveGlobalZOrder() < b->getEffectiveGlobalZOrder();
    });
    return order;
}

}  // namespace easel
