/*
 * Draws a track and, over its left part, a fill whose width is the track's times the clamped
 * value.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace glyphora {

void ProgressBar::SetValue(float newValue) {
    // NaN is caught first because std::clamp would let it through.
    value = std::isnan(newValue) ? 0.0f : std::clamp(newValue, 0.0f, 1.0f);
}

void ProgressBar::Draw(Renderer& renderer, const DrawPlacement& placement) {
    const float radius = cornerRadius * placement.UnitScale();
    renderer.FillRoundedRect(placement.rect, radius, Tinted(trackColor, tint));
    Rect fill = placement.rect;
    fill.width *= value;
    renderer.FillRoundedRect(fill, radius, Tinted(fillColor, tint));
}

}  // namespace glyphora
