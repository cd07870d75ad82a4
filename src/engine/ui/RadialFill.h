#pragma once

#include <cstdint>

#include "engine/ui/Graphic.h"

namespace glyphora {

/// A ring of round dots inscribed in the node's rectangle, lit clockwise from the top for the fill
/// amount (0 … 1): the countdown dial of a button waiting to be usable again. Not a ray-cast target.
class RadialFill final : public Graphic {
public:
    RadialFill() { raycastTarget = false; }

    Color fillColor{255, 255, 255, 255};
    Color trackColor{255, 255, 255, 60};
    /// How many dots make the ring; at least 3 are drawn.
    int32_t dots = 28;
    /// A dot's diameter as a fraction of the ring's diameter.
    float dotSize = 0.11f;

    float FillAmount() const { return fillAmount; }
    /// Clamped to [0, 1]; not-a-number counts as 0.
    void SetFillAmount(float amount);
    /// The dots lit at the current amount: a dot is lit once the sweep has passed its middle.
    int32_t LitDots() const;

    void Draw(Renderer& renderer, const DrawPlacement& placement) override;

private:
    float fillAmount = 1.0f;
};

}  // namespace glyphora
