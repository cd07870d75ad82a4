#pragma once

#include "engine/math/Geometry.h"

#include <cstdint>

namespace glyphora {

/// Blends two colours channel by channel, alpha included: t = 0 gives `from`, t = 1 gives `to`; t is
/// clamped to [0, 1].
constexpr Color Mix(Color from, Color to, float t) {
    const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const auto channel = [k](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(static_cast<float>(a) +
                                    (static_cast<float>(b) - static_cast<float>(a)) * k + 0.5f);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

/// The colour scaled towards black (amount 0 keeps it, 1 gives black); alpha is kept.
constexpr Color Darken(Color color, float amount) {
    return Mix(color, Color{0, 0, 0, color.a}, amount);
}

/// The colour scaled towards white (amount 0 keeps it, 1 gives white); alpha is kept.
constexpr Color Lighten(Color color, float amount) {
    return Mix(color, Color{255, 255, 255, color.a}, amount);
}

}  // namespace glyphora
