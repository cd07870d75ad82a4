/*
 * Finds the nodes under a point by walking a fresh CanvasSnapshot of the world from its last item
 * to its first, so the hits come out front-most first. Each call builds its own snapshot, so it
 * sees the tree as it is then.
 */
#include "engine/ui/Raycast.h"

#include "engine/node/Node.h"
#include "engine/ui/CanvasSnapshot.h"
#include "engine/ui/Graphic.h"

namespace glyphora {
namespace {

Graphic* RaycastTarget(const Node& node) {
    // A disabled or non-target graphic does not end the search; a later one on the same node can
    // still catch the ray.
    for (std::size_t i = 0; i < node.BehaviourCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&node.BehaviourAt(i));
        if (graphic != nullptr && graphic->IsEnabled() && graphic->raycastTarget) {
            return graphic;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<RaycastHit> RaycastAll(const World& world, Vec2 canvasPoint) {
    const CanvasSnapshot snapshot(world);
    const std::vector<CanvasItem>& items = snapshot.Items();
    std::vector<RaycastHit> hits;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->blocksRaycasts) {
            continue;
        }
        Graphic* graphic = RaycastTarget(*item->node);
        if (graphic != nullptr && item->Contains(canvasPoint)) {
            hits.push_back({item->node, graphic, item->depth});
        }
    }
    return hits;
}

}  // namespace glyphora
