/*
 * Fits a fixed reference layout into a window and converts points and rectangles both ways. Update
 * derives one scale, an origin and a canvas size from the window; the conversions only read these,
 * so results from before an Update no longer match.
 */
#include "engine/render/LayoutScaler.h"

#include <algorithm>

namespace glyphora {

LayoutScaler::LayoutScaler(Vec2 referenceSize) : referenceSize(referenceSize) {
    Update(referenceSize);
}

void LayoutScaler::Update(Vec2 windowSize, SafeAreaInsets insets, float banner) {
    windowPixels = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
    bannerHeight = std::max(banner, 0.0f);
    const Vec2 safeSize{std::max(windowPixels.x - insets.left - insets.right, 1.0f),
                        std::max(windowPixels.y - insets.top - insets.bottom, 1.0f)};
    // The tighter axis decides. A 1080 × 1920 safe area with a 64-unit banner gives min(2, 1.875)
    // = 1.875, so the canvas becomes 576 × 960.
    scale = std::min(safeSize.x / referenceSize.x, safeSize.y / (referenceSize.y + bannerHeight));
    origin = {insets.left, insets.top};
    canvasSize = {safeSize.x / scale, safeSize.y / scale - bannerHeight};
}

// Spare canvas is split evenly: 576 units around a 540-unit reference leave 18 on each side.
Rect LayoutScaler::ContentRect() const {
    return {(canvasSize.x - referenceSize.x) * 0.5f, (canvasSize.y - referenceSize.y) * 0.5f, referenceSize.x,
            referenceSize.y};
}

Rect LayoutScaler::WindowRect() const {
    return ToLayout(Rect{0.0f, 0.0f, windowPixels.x, windowPixels.y});
}

Vec2 LayoutScaler::ToLayout(Vec2 windowPixel) const {
    return {(windowPixel.x - origin.x) / scale, (windowPixel.y - origin.y) / scale};
}

Vec2 LayoutScaler::ToWindow(Vec2 layoutPoint) const {
    return {origin.x + layoutPoint.x * scale, origin.y + layoutPoint.y * scale};
}

Rect LayoutScaler::ToLayout(const Rect& windowRect) const {
    const Vec2 corner = ToLayout(Vec2{windowRect.x, windowRect.y});
    return {corner.x, corner.y, windowRect.width / scale, windowRect.height / scale};
}

Rect LayoutScaler::ToWindow(const Rect& layoutRect) const {
    const Vec2 corner = ToWindow(Vec2{layoutRect.x, layoutRect.y});
    return {corner.x, corner.y, layoutRect.width * scale, layoutRect.height * scale};
}

}  // namespace glyphora
