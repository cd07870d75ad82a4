#pragma once

#include "engine/math/Geometry.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlBakedCopies.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlQuads.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

namespace glyphora {

/// Draws plain and anti-aliased rounded rectangles. The corners are quadrants of a white disc (or ring)
/// of the corner radius with coverage alpha, kept in the atlas and copied 1:1; everything between them is
/// a plain rectangle, since pixel-aligned straight edges are fully covered. On an accelerated driver plain
/// rectangles are drawn from the atlas's white block too, so a shape is one geometry call on the same
/// texture as the text around it and a screen batches into few draw calls. The software driver fills them
/// directly: it clips stretched texture copies coarsely. Each radius (and stroke width) is rasterised once
/// per atlas generation.
///
/// All sizes here are whole pixels. Main thread only; the renderer and the atlas must outlive it.
class SdlShapes {
public:
    /// With QuadPath::Geometry plain rectangles are quads of the atlas's white block (accelerated
    /// drivers); with Copies they are filled directly.
    SdlShapes(SDL_Renderer* renderer, SdlAtlas& atlas, QuadPath path);

    void FillRect(const SDL_Rect& rect, Color color);
    /// `radius` is at most half the shorter side of `rect`.
    void FillRoundedRect(const SDL_Rect& rect, int radius, Color color);
    /// An outline `thickness` pixels wide inside `rect`; a radius below the thickness is raised to it.
    void StrokeRoundedRect(const SDL_Rect& rect, int radius, int thickness, Color color);
    /// Ends a frame: frees the baked corners not drawn lately.
    void EndFrame() { bakedCorners.EndFrame(); }
    /// The corners whose baked copy could not be made (SdlBakedCopies::Refused).
    uint64_t RefusedCopies() const { return bakedCorners.Refused(); }

private:
    // The atlas rectangle (side 2 × radius + 1) of the disc (thickness 0) or ring, added when missing.
    std::optional<SDL_Rect> Corner(int radius, int thickness);
    // Draws the four corners of `rect` from `corner` and the plain rectangles `plain` in `color`.
    void Draw(const SDL_Rect& corner, const SDL_Rect& rect, int radius, std::span<const SDL_Rect> plain,
              Color color);

    SDL_Renderer* renderer;
    SdlAtlas& atlas;
    QuadPath path;
    bool fillsFromAtlas;
    std::unordered_map<uint32_t, AtlasRegion> corners;  // key: radius << 16 | thickness
    SdlBakedCopies bakedCorners;                        // the software driver's corners in their colours
};

}  // namespace glyphora
