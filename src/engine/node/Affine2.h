#pragma once

#include <cmath>
#include <optional>

#include "engine/math/Geometry.h"

namespace glyphora {

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Composes right to left:
/// (m * n).Apply(p) == m.Apply(n.Apply(p)).
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2 Translation(Vec2 offset) { return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y}; }
    static Affine2 Scale(Vec2 factors) { return {factors.x, 0.0f, 0.0f, factors.y, 0.0f, 0.0f}; }
    /// Turns counter-clockwise as seen on screen (y grows downwards) by `degrees`.
    static Affine2 Rotation(float degrees) {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine, -sine, sine, cosine, 0.0f, 0.0f};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    /// None when the map squashes the plane flat (a scale of 0, a 90° turn about X).
    std::optional<Affine2> Inverse() const {
        const float determinant = a * d - b * c;
        if (std::fabs(determinant) < 1e-12f) {
            return std::nullopt;
        }
        const float inv = 1.0f / determinant;
        return Affine2{
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

}  // namespace glyphora
