/*
 * Turns anchors, pivot and offsets into a rectangle in the parent's space, then builds the turn
 * and scale around its pivot.
 */
#include "engine/node/RectTransform.h"

#include <cmath>

namespace glyphora {

Rect RectTransform::LayoutIn(const Rect& parentRect) const {
    const Vec2 regionMin{parentRect.x + anchorMin.x * parentRect.width,
                         parentRect.y + anchorMin.y * parentRect.height};
    const Vec2 regionMax{parentRect.x + anchorMax.x * parentRect.width,
                         parentRect.y + anchorMax.y * parentRect.height};
    // With a parent 200 wide at 0, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no offset, the
    // width is 180, the pivot 100 and the left edge 10.
    const Vec2 size{regionMax.x - regionMin.x + sizeDelta.x, regionMax.y - regionMin.y + sizeDelta.y};
    const Vec2 pivotAt{regionMin.x + pivot.x * (regionMax.x - regionMin.x) + anchoredPosition.x,
                       regionMin.y + pivot.y * (regionMax.y - regionMin.y) + anchoredPosition.y};
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalToParent(const Rect& layout) const {
    const Vec2 at = PivotPoint(layout);
    // A turn about X only shortens the height: 60 degrees halves it.
    const float squash = std::cos(rotationX * 3.14159265358979f / 180.0f);
    return Affine2::Translation(at) * Affine2::Rotation(rotationZ) *
           Affine2::Scale({scale.x, scale.y * squash}) * Affine2::Translation({-at.x, -at.y});
}

}  // namespace glyphora
