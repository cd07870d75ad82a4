#pragma once

#include "engine/math/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphora {

/// A picture made in code: rows top to bottom, straight (not premultiplied) RGBA. Valid when both sizes
/// are positive and pixels holds width × height entries.
struct PixelBuffer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color> pixels;

    PixelBuffer() = default;
    /// A buffer of the given size filled with `fill` (empty for a non-positive size).
    PixelBuffer(int32_t width, int32_t height, Color fill = {})
        : width(width), height(height), pixels(width > 0 && height > 0 ? Index(0, height) : 0, fill) {}

    bool IsValid() const { return width > 0 && height > 0 && pixels.size() == Index(0, height); }
    /// The pixel at column x, row y; both must be inside the buffer.
    Color& At(int32_t x, int32_t y) { return pixels[Index(x, y)]; }
    Color At(int32_t x, int32_t y) const { return pixels[Index(x, y)]; }

private:
    std::size_t Index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace glyphora
