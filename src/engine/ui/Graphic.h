#pragma once

#include <algorithm>

#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Renderer;

/// Where a node shows on the canvas in this draw, as the canvas hands it to the node's graphics.
struct DrawPlacement {
    /// The canvas bounds of the node's rectangle, its own and its ancestors' scale and turns applied (a
    /// turn about the horizontal axis squashes it vertically).
    Rect rect;
    /// How much one of the node's own units measures on the canvas, along x and along y.
    Vec2 scale{1.0f, 1.0f};

    /// The factor for sizes that must stay round (corner radii, outlines, type): the smaller axis scale,
    /// so nothing grows out of its squashed box.
    float UnitScale() const { return std::min(scale.x, scale.y); }
};

/// Multiplies two colours channel by channel, alpha included (white leaves a colour as it is).
constexpr Color Tinted(Color color, Color tint) {
    const auto channel = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b),
            channel(color.a, tint.a)};
}

/// A behaviour that draws its node: the canvas calls Draw for each enabled graphic of each node it
/// draws, back to front (see DrawCanvases), with the node's alpha pushed on the renderer. A graphic that
/// is a ray-cast target makes its node's rectangle hittable (see RaycastAll).
class Graphic : public Behaviour {
public:
    /// Whether ray casts hit this node's rectangle.
    bool raycastTarget = true;
    /// Multiplies every colour the graphic draws; controls (Button) set it for their looks, leaving the
    /// graphic's own colours alone.
    Color tint{255, 255, 255, 255};

    /// Draws inside a renderer frame; called by the canvas in the draw phase.
    virtual void Draw(Renderer& renderer, const DrawPlacement& placement) = 0;
};

}  // namespace glyphora
