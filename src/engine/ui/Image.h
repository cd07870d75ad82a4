#pragma once

#include "engine/render/SpriteId.h"
#include "engine/ui/Graphic.h"

namespace glyphora {

/// A filled rectangle, rounded or not, or a sprite stretched over the node; optionally with an outline
/// and a raised edge (a darker band showing under the face, the tactile look of cells and buttons).
/// Sizes are the node's own layout units and follow its scale.
class Image final : public Graphic {
public:
    Color color{255, 255, 255, 255};
    /// Drawn instead of the colour fill when set, multiplied by `color`, as a plain rectangle (the corner
    /// radius shapes fills and outlines only).
    SpriteId sprite;
    /// Clamped to half the shorter side when drawn, so a large radius gives a pill or a circle.
    float cornerRadius = 0.0f;
    /// An outline inside the face; none when the thickness is 0.
    float outlineThickness = 0.0f;
    Color outlineColor{0, 0, 0, 255};
    /// The raised edge: the face is this much shorter than the node and the edge colour shows below it.
    float edgeDepth = 0.0f;
    Color edgeColor{0, 0, 0, 255};

    void Draw(Renderer& renderer, const DrawPlacement& placement) override;
};

}  // namespace glyphora
