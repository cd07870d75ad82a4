#pragma once

#include "engine/ui/Graphic.h"

namespace glyphora {

/// A track filled from the left by Value() (0 … 1). Both are pills by default (the corner radius is
/// clamped to half the height).
class ProgressBar final : public Graphic {
public:
    Color trackColor{230, 230, 230, 255};
    Color fillColor{60, 180, 120, 255};
    float cornerRadius = 1000.0f;

    float Value() const { return value; }
    /// Clamped to [0, 1]; not-a-number counts as 0.
    void SetValue(float newValue);

    void Draw(Renderer& renderer, const DrawPlacement& placement) override;

private:
    float value = 0.0f;
};

}  // namespace glyphora
