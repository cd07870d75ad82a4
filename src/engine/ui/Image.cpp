/*
 * Paints an image in layers, each over the last: edge band, then sprite or fill, then outline.
 */
#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"

namespace glyphora {

void Image::Draw(Renderer& renderer, const DrawPlacement& placement) {
    const float unit = placement.UnitScale();
    const float radius = cornerRadius * unit;
    Rect face = placement.rect;
    if (edgeDepth > 0.0f) {
        renderer.FillRoundedRect(face, radius, Tinted(edgeColor, tint));
        // The band was drawn at full height, so shortening the face uncovers its bottom: height
        // 100, edgeDepth 6 and scale 0.5 leave a face of 97.
        face.height = std::max(face.height - edgeDepth * placement.scale.y, 0.0f);
    }
    if (sprite) {
        renderer.DrawSprite(sprite, face, Tinted(color, tint));
    } else if (radius > 0.0f) {
        renderer.FillRoundedRect(face, radius, Tinted(color, tint));
    } else {
        renderer.FillRect(face, Tinted(color, tint));
    }
    if (outlineThickness > 0.0f) {
        renderer.StrokeRoundedRect(face, radius, outlineThickness * unit, Tinted(outlineColor, tint));
    }
}

}  // namespace glyphora
