#pragma once

#include "engine/math/Geometry.h"

namespace glyphora {

/// Insets of the window that the layout must keep clear (notches, rounded display corners), in window
/// pixels.
struct SafeAreaInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

/// Maps layout units to window pixels and back. The layout is designed for a reference resolution (a
/// portrait phone, 540 × 960 units); one uniform scale fits that reference, plus the banner's room, into
/// the safe area. The canvas then extends along the axis the window has to spare, so a wider window gets
/// a wider canvas instead of black bars; layouts that want a fixed column use ContentRect().
///
/// Layout units: the origin is the top-left corner of the safe area, y grows downwards. The canvas spans
/// CanvasSize(); the banner's room lies right below it, inside the safe area. The window outside the
/// safe area has negative or beyond-canvas coordinates (WindowRect()).
///
/// A plain value: copy it freely. Sizes below one pixel are treated as one pixel, so the scale never
/// reaches zero and the conversions always invert (a minimised window reports 0 × 0).
class LayoutScaler {
public:
    static constexpr Vec2 REFERENCE_SIZE{540.0f, 960.0f};

    explicit LayoutScaler(Vec2 referenceSize = REFERENCE_SIZE);

    /// Recomputes the mapping for a window of `windowPixels`, its safe area and a banner of
    /// `bannerHeight` layout units reserved at the bottom.
    void Update(Vec2 windowPixels, SafeAreaInsets insets = {}, float bannerHeight = 0.0f);

    /// Window pixels per layout unit.
    float Scale() const { return scale; }
    /// Window pixel of the layout origin.
    Vec2 Origin() const { return origin; }
    Vec2 ReferenceSize() const { return referenceSize; }
    Vec2 WindowPixels() const { return windowPixels; }

    /// The area the screens lay out in, without the banner's room; at least the reference size.
    Vec2 CanvasSize() const { return canvasSize; }
    Rect CanvasRect() const { return {0.0f, 0.0f, canvasSize.x, canvasSize.y}; }
    /// The reference rectangle centred in the canvas.
    Rect ContentRect() const;
    /// The banner's room below the canvas (zero height when no banner is reserved).
    Rect BannerRect() const { return {0.0f, canvasSize.y, canvasSize.x, bannerHeight}; }
    /// The whole window in layout units, safe-area insets included (for full-bleed backgrounds).
    Rect WindowRect() const;

    Vec2 ToLayout(Vec2 windowPixel) const;
    Vec2 ToWindow(Vec2 layoutPoint) const;
    Rect ToLayout(const Rect& windowRect) const;
    Rect ToWindow(const Rect& layoutRect) const;

private:
    Vec2 referenceSize;
    Vec2 windowPixels;
    float bannerHeight = 0.0f;
    float scale = 1.0f;
    Vec2 origin;
    Vec2 canvasSize;
};

}  // namespace glyphora
