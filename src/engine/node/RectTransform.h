#pragma once

#include "engine/math/Geometry.h"
#include "engine/node/Affine2.h"

namespace glyphora {

/// Where a node sits inside its parent's rectangle, in layout units with y growing downwards: anchor
/// (0, 0) is the parent's top-left corner, (1, 1) its bottom-right; pivot (0, 0) is the node's own
/// top-left corner.
///
/// Layout: the anchors mark a region of the parent's rectangle; the node's size is that region's size
/// plus sizeDelta; its pivot lies at the point of the region given by the pivot, moved by
/// anchoredPosition. Equal anchors therefore give a fixed-size node placed relative to one point;
/// anchors (0, 0)–(1, 1) with sizeDelta 0 stretch it over the parent.
///
/// Then, about the pivot: scale, the turn about the horizontal axis (drawn flat as a vertical squash by
/// cos(rotationX); past 90° the node shows upside down, as a card flipping over), and the turn about the
/// screen's normal (rotationZ degrees, counter-clockwise on screen). These carry over to the children.
/// alpha multiplies down the tree.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotationZ = 0.0f;
    float rotationX = 0.0f;
    float alpha = 1.0f;

    /// Anchors (0, 0)–(1, 1), no size delta, no offset: fills the parent.
    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
        anchoredPosition = {0.0f, 0.0f};
    }

    /// The node's rectangle in its parent's space, before its own scale and turns.
    Rect LayoutIn(const Rect& parentRect) const;
    /// The pivot's point in the parent's space for that layout.
    Vec2 PivotPoint(const Rect& layout) const {
        return {layout.x + pivot.x * layout.width, layout.y + pivot.y * layout.height};
    }
    /// Maps the node's space (where `layout` and the children's layouts live) to its parent's space.
    Affine2 LocalToParent(const Rect& layout) const;
};

}  // namespace glyphora
