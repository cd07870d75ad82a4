#pragma once

#include "engine/math/Geometry.h"
#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <unordered_map>

namespace glyphora {

/// Draws anti-aliased rounded rectangles from cached corner textures: a white disc (or ring) of the
/// corner radius with coverage alpha, whose four quadrants are copied 1:1 into the corners while plain
/// rectangles fill the rest. Each radius (and stroke width) is rasterised once.
///
/// All sizes here are whole pixels. Main thread only; the SDL renderer must outlive it.
class SdlShapes {
  public:
    explicit SdlShapes(SDL_Renderer* renderer);

    /// `radius` is at most half the shorter side of `rect`.
    void FillRoundedRect(const SDL_Rect& rect, int radius, Color color);
    /// An outline `thickness` pixels wide inside `rect`; a radius below the thickness is raised to it.
    void StrokeRoundedRect(const SDL_Rect& rect, int radius, int thickness, Color color);

    size_t CachedCorners() const { return corners.size(); }

  private:
    // The disc (thickness 0) or ring texture of one radius, made on first use; null when SDL fails.
    SDL_Texture* Corner(int radius, int thickness);
    void DrawCorners(SDL_Texture* corner, const SDL_Rect& rect, int radius, Color color);
    void Fill(int x, int y, int width, int height);

    SDL_Renderer* renderer;
    std::unordered_map<uint32_t, SdlPtr<SDL_Texture>> corners;  // key: radius << 16 | thickness
};

}  // namespace glyphora
