/*
 * Maps the corners of a node's local rectangle to the canvas and averages them.
 */
#include "engine/node/RectTransformExtensions.h"

namespace glyphora {

Vec2 RectTransformExtensions::WorldCenter(const Node& node) {
    const Affine2 toCanvas = node.WorldTransform();
    const Rect r = node.LocalRect();
    const Vec2 corners[] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    Vec2 sum{0.0f, 0.0f};
    for (const Vec2 corner : corners) {
        const Vec2 p = toCanvas.Apply(corner);
        sum = {sum.x + p.x, sum.y + p.y};
    }
    // An untransformed 100 × 40 rectangle at (0, 0) sums to (200, 80), giving (50, 20).
    return {sum.x / 4.0f, sum.y / 4.0f};
}

}  // namespace glyphora
