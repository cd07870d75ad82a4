#pragma once

#include <optional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/node/Affine2.h"

namespace glyphora {

class Node;
class World;

/// One node of a canvas as it stands at the moment of the snapshot.
struct CanvasItem {
    Node* node = nullptr;
    /// The node's rectangle in its own space (where its children are laid out).
    Rect layout;
    /// Maps the node's space to the canvas.
    Affine2 toCanvas;
    /// The canvas bounds of the rectangle.
    Rect bounds;
    /// Canvas length of one node unit along x and along y.
    Vec2 scale{1.0f, 1.0f};
    /// Transform alphas times group alphas, from the root down.
    float alpha = 1.0f;
    /// False under a group that blocks no ray casts.
    bool blocksRaycasts = true;
    /// The intersection of the masks above (and on) the node, or none.
    std::optional<Rect> clip;
    /// Position in the draw order: a greater depth is drawn later, in front.
    int depth = 0;

    /// Whether the canvas point lies inside the node's (possibly scaled or turned) rectangle and its
    /// clip. A node squashed flat contains nothing.
    bool Contains(Vec2 canvasPoint) const;
};

/// The nodes under active, enabled canvases (see Canvas) in draw order, back to front, with their
/// placement, alpha, group flags and clip worked out once. Built from CollectDrawOrder, so inactive
/// subtrees are absent and drawing layers apply. Node pointers are valid until the tree next changes:
/// take a snapshot in the phase that uses it.
class CanvasSnapshot {
public:
    explicit CanvasSnapshot(const World& world);

    const std::vector<CanvasItem>& Items() const { return items; }

private:
    std::vector<CanvasItem> items;
};

}  // namespace glyphora
