/*
 * Works out where each canvas node stands, how opaque it is and what clips it, for drawing and for
 * hit tests. The constructor walks the draw order and asks a Placer for each node; the Placer
 * derives a node's values from its parent's, going up to the root where needed. Nodes without an
 * enabled canvas on or above them are placed too, but get no item.
 */
#include "engine/ui/CanvasSnapshot.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/node/DrawOrder.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/render/RectMath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/RectMask.h"

namespace glyphora {
namespace {

// The defaults serve as the parent of a root node: full alpha, rays blocked, no canvas and no
// clip.
struct Placement {
    Rect layout;
    Affine2 toCanvas;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool onCanvas = false;
    std::optional<Rect> clip;
};

// All four corners are mapped, since a turn can make any of them the outermost. A 10 by 4
// rectangle turned by 90 degrees gives bounds 4 wide and 10 high.
Rect CanvasBounds(const Rect& r, const Affine2& toCanvas) {
    const Vec2 corners[] = {toCanvas.Apply({r.x, r.y}), toCanvas.Apply({r.x + r.width, r.y}),
                            toCanvas.Apply({r.x, r.y + r.height}),
                            toCanvas.Apply({r.x + r.width, r.y + r.height})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

template <typename T>
const T* EnabledBehaviour(const Node& node) {
    const T* found = node.GetBehaviour<T>();
    return found != nullptr && found->IsEnabled() ? found : nullptr;
}

// Places nodes from their root down, remembering every node placed on the way, so each node of the
// tree is placed once however many descendants ask.
class Placer {
public:
    explicit Placer(const World& world) : canvasRect(world.CanvasRect()) {}

    // The returned reference outlives later calls, because an unordered_map keeps its elements in
    // place when it rehashes.
    const Placement& Place(const Node& node) {
        if (const auto known = placed.find(&node); known != placed.end()) {
            return known->second;
        }
        Placement parent;
        if (node.Parent() != nullptr) {
            parent = Place(*node.Parent());
        } else {
            parent.layout = canvasRect;
        }
        const RectTransform& transform = node.Transform();
        Placement placement;
        placement.layout = transform.LayoutIn(parent.layout);
        // The node's own mapping applies first and the parent's after it, so the order of the
        // product matters.
        placement.toCanvas = parent.toCanvas * transform.LocalToParent(placement.layout);
        placement.alpha = parent.alpha * transform.alpha;
        placement.blocksRaycasts = parent.blocksRaycasts;
        if (const GroupAlpha* group = EnabledBehaviour<GroupAlpha>(node)) {
            placement.alpha *= group->alpha;
            placement.blocksRaycasts = placement.blocksRaycasts && group->blocksRaycasts;
        }
        placement.onCanvas = parent.onCanvas || EnabledBehaviour<Canvas>(node) != nullptr;
        placement.clip = parent.clip;
        if (EnabledBehaviour<RectMask>(node) != nullptr) {
            const Rect own = CanvasBounds(placement.layout, placement.toCanvas);
            // The mask clips to its upright canvas bounds, so a turned mask lets through more than
            // its own rectangle. The result is handed to the children as well.
            placement.clip = parent.clip ? Intersection(own, *parent.clip) : own;
        }
        return placed.emplace(&node, placement).first->second;
    }

private:
    Rect canvasRect;
    std::unordered_map<const Node*, Placement> placed;
};

}  // namespace

bool CanvasItem::Contains(Vec2 canvasPoint) const {
    if (clip && !clip->Contains(canvasPoint)) {
        return false;
    }
    // The point is taken back into the node's space, which tests the turned rectangle itself and
    // not its wider bounds. Without an inverse the answer is false.
    const std::optional<Affine2> toNode = toCanvas.Inverse();
    return toNode && layout.Contains(toNode->Apply(canvasPoint));
}

CanvasSnapshot::CanvasSnapshot(const World& world) {
    Placer placer(world);
    const std::vector<Node*> order = CollectDrawOrder(world);
    items.reserve(order.size());
    for (Node* node : order) {
        const Placement& placement = placer.Place(*node);
        if (!placement.onCanvas) {
            continue;
        }
        CanvasItem& item = items.emplace_back();
        item.node = node;
        item.layout = placement.layout;
        item.toCanvas = placement.toCanvas;
        item.bounds = CanvasBounds(placement.layout, placement.toCanvas);
        // The length of each mapped unit axis, which a turn leaves unchanged: a = 0 and b = 2
        // still give a scale of 2 along x.
        item.scale = {std::hypot(placement.toCanvas.a, placement.toCanvas.b),
                      std::hypot(placement.toCanvas.c, placement.toCanvas.d)};
        item.alpha = placement.alpha;
        item.blocksRaycasts = placement.blocksRaycasts;
        item.clip = placement.clip;
        item.depth = static_cast<int>(items.size()) - 1;
    }
}

}  // namespace glyphora
