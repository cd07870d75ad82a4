/*
 * Draws a ring of evenly spaced dots and colours the first LitDots() of them as filled, the rest
 * as track.
 */
#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"

namespace glyphora {

void RadialFill::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

int32_t RadialFill::LitDots() const {
    const int32_t count = std::max(dots, 3);
    // Rounding lights a dot from half its share on: with 28 dots, 0.25 lights 7 and 0.05 (1.4
    // dots) lights 1.
    return std::clamp(static_cast<int32_t>(std::lround(fillAmount * static_cast<float>(count))), 0, count);
}

void RadialFill::Draw(Renderer& renderer, const DrawPlacement& placement) {
    const Rect& box = placement.rect;
    const float diameter = std::min(box.width, box.height);
    const float dot = diameter * dotSize;
    // Pulling the dots' centres in by half a dot keeps the ring inside the box: a diameter of 100
    // and dots of 11 give 44.5.
    const float radius = (diameter - dot) * 0.5f;
    const Vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    const int32_t count = std::max(dots, 3);
    const int32_t lit = LitDots();
    for (int32_t i = 0; i < count; ++i) {
        // Clockwise from twelve o'clock, y pointing down.
        const float angle =
            2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Rect disc{centre.x + radius * std::sin(angle) - dot * 0.5f,
                        centre.y - radius * std::cos(angle) - dot * 0.5f, dot, dot};
        renderer.FillRoundedRect(disc, dot * 0.5f, Tinted(i < lit ? fillColor : trackColor, tint));
    }
}

}  // namespace glyphora
