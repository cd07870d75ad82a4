/*
 * Walks the tree depth first, parents before children, and sorts nodes into layers that are then
 * joined from lowest to highest.
 */
#include "engine/node/DrawOrder.h"

#include <map>

#include "engine/node/Node.h"
#include "engine/node/World.h"

namespace glyphora {
namespace {

void Visit(Node& node, int inheritedLayer, std::map<int, std::vector<Node*>>& layers) {
    if (!node.IsActiveSelf() || node.IsBeingDestroyed()) {
        return;
    }
    // Under a parent on layer 5, a node set to 0 joins layer 5, while one set to 2 moves itself
    // and its subtree there.
    const int layer = node.DrawLayer() != 0 ? node.DrawLayer() : inheritedLayer;
    layers[layer].push_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Visit(node.Child(i), layer, layers);
    }
}

}  // namespace

std::vector<Node*> CollectDrawOrder(const World& world) {
    std::map<int, std::vector<Node*>> layers;
    for (Node* root : world.Roots()) {
        Visit(*root, 0, layers);
    }
    std::vector<Node*> order;
    for (const auto& [layer, nodes] : layers) {
        order.insert(order.end(), nodes.begin(), nodes.end());
    }
    return order;
}

}  // namespace glyphora
