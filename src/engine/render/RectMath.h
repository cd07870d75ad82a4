#pragma once

#include "engine/math/Geometry.h"

#include <algorithm>

namespace glyphora {

constexpr float Right(const Rect& rect) {
    return rect.x + rect.width;
}
constexpr float Bottom(const Rect& rect) {
    return rect.y + rect.height;
}

/// True when the two rectangles share an area (touching edges do not count).
constexpr bool Intersects(const Rect& a, const Rect& b) {
    return a.x < Right(b) && b.x < Right(a) && a.y < Bottom(b) && b.y < Bottom(a);
}

/// The common part of two rectangles; zero-sized (at a's corner clamped into b) when they do not meet.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(Right(a), Right(b));
    const float bottom = std::min(Bottom(a), Bottom(b));
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

/// The rectangle shrunk by `amount` on every side (grown when negative); never below zero size.
constexpr Rect Inset(const Rect& rect, float amount) {
    return {rect.x + amount, rect.y + amount, std::max(rect.width - 2.0f * amount, 0.0f),
            std::max(rect.height - 2.0f * amount, 0.0f)};
}

constexpr Rect Offset(const Rect& rect, Vec2 by) {
    return {rect.x + by.x, rect.y + by.y, rect.width, rect.height};
}

}  // namespace glyphora
