/*
 * Draws filled and outlined rectangles by joining corner pictures from the atlas with
 * straight-sided rectangles. The two rounded calls limit the radius, get a disc or ring from
 * Corner, cut the rest of the shape into pieces and pass both to Draw. Whether those pieces become
 * atlas quads or direct fills is settled once, in the constructor. The pieces must not overlap
 * each other or the corners, as a translucent colour would blend twice there and show darker or
 * denser patches.
 */
#include "engine/sdl/SdlShapes.h"

#include "engine/sdl/SdlQuads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace glyphora {
namespace {

// Bounds a corner picture to 1025 texels a side and lets radius and thickness each fit in 16 bits
// of the cache key.
constexpr int MAX_RADIUS = 512;

// Share of the pixel centred at `distance` from a circle's centre that lies inside the circle of
// `radius`: a one-pixel ramp across the edge.
float Coverage(float distance, float radius) {
    // For radius 10.5, a distance of 10 gives 1, 10.5 gives 0.5 and 11 gives 0.
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

SDL_FRect ToFloat(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
            static_cast<float>(height)};
}

// Fills rectangles with the draw colour. The software driver blends every pixel of a blended fill, even
// an opaque one, at several times the cost of a plain fill, which gives the same pixels when opaque.
void FillPlain(SDL_Renderer* renderer, std::span<const SDL_Rect> rects, Color color) {
    const bool opaque = color.a == 255;
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    if (opaque) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    for (const SDL_Rect& rect : rects) {
        // Empty pieces are normal: with a radius of half the height, the side strips of a rounded
        // rectangle have height 0.
        if (rect.w > 0 && rect.h > 0) {
            SDL_RenderFillRect(renderer, &rect);
        }
    }
    // Translucent fills set no blend mode themselves, so the renderer has to be left in blend mode
    // for them.
    if (opaque) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace

// Filling from the atlas needs both the geometry path and an existing atlas texture; otherwise
// plain rectangles go through FillPlain.
SdlShapes::SdlShapes(SDL_Renderer* renderer, SdlAtlas& atlas, QuadPath path)
    : renderer(renderer),
      atlas(atlas),
      path(path),
      fillsFromAtlas(path == QuadPath::Geometry && atlas.Texture()),
      bakedCorners(renderer) {}

std::optional<SDL_Rect> SdlShapes::Corner(int radius, int thickness) {
    // Radius 8 with thickness 2 gives 8 * 65536 + 2 = 524290. An entry the atlas no longer counts
    // as current is rasterised again and replaced under the same key.
    const uint32_t key = static_cast<uint32_t>(radius) << 16 | static_cast<uint32_t>(thickness);
    if (const auto found = corners.find(key); found != corners.end() && atlas.IsCurrent(found->second)) {
        return found->second.rect;
    }
    // One texel wider than the two quadrants, with the disc's centre in the middle texel and its edge on
    // the picture's border: a quadrant's inner row and column then meet the straight sides seamlessly.
    const int side = 2 * radius + 1;
    std::vector<Uint32> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    // For radius 8 the side is 17 and the centre 8.5, the middle of texel 8. Texel 0 of that row
    // lies at distance 8 and is fully covered.
    const float centre = static_cast<float>(radius) + 0.5f;
    const float inner = centre - static_cast<float>(thickness);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            float coverage = Coverage(distance, centre);
            // A ring is the disc less a smaller disc. With radius 8 and thickness 2 the inner
            // radius is 6.5, so along the middle row distances 8 and 7 keep coverage 1 and
            // distance 6 drops to 0: exactly two solid texels, matching a straight side two pixels
            // wide.
            if (thickness > 0) {
                coverage -= Coverage(distance, inner);
            }
            const auto alpha = static_cast<Uint32>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255.0f));
            // White even where alpha is 0, so the colour given at drawing time alone decides the
            // tint.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] =
                alpha << 24 | 0xFFFFFFu;
        }
    }
    const std::optional<AtlasRegion> region = atlas.Add(side, side, pixels.data(), side * 4);
    if (!region) {
        return std::nullopt;
    }
    corners[key] = *region;
    return region->rect;
}

void SdlShapes::Draw(const SDL_Rect& corner, const SDL_Rect& rect, int radius,
                     std::span<const SDL_Rect> plain, Color color) {
    const int r = radius;
    const int right = rect.x + rect.w - r;
    const int bottom = rect.y + rect.h - r;
    std::array<TexturedQuad, 9> quads{};
    size_t count = 0;
    quads[count++] = {ToFloat(rect.x, rect.y, r, r), {corner.x, corner.y, r, r}};
    // The extra 1 skips the middle texel: for radius 8 the left quadrant takes columns 0 to 7 and
    // the right one 9 to 16.
    quads[count++] = {ToFloat(right, rect.y, r, r), {corner.x + r + 1, corner.y, r, r}};
    quads[count++] = {ToFloat(rect.x, bottom, r, r), {corner.x, corner.y + r + 1, r, r}};
    quads[count++] = {ToFloat(right, bottom, r, r), {corner.x + r + 1, corner.y + r + 1, r, r}};
    for (const SDL_Rect& area : plain) {
        if (fillsFromAtlas && area.w > 0 && area.h > 0 && count < quads.size()) {
            quads[count++] = {ToFloat(area.x, area.y, area.w, area.h), atlas.White()};
        }
    }
    if (path == QuadPath::Copies) {
        // The corners come baked in their colour; the atlas's generation keeps an old picture's out.
        for (size_t i = 0; i < count; ++i) {
            SDL_Texture* baked = bakedCorners.Get(atlas.Generation(), atlas.Texture(), &quads[i].source,
                                                  quads[i].source.w, quads[i].source.h, color);
            // Without a baked copy this one corner is drawn straight from the atlas, and the
            // others still use theirs.
            if (baked == nullptr) {
                DrawQuads(renderer, path, atlas.Texture(), SDL_Point{SdlAtlas::SIZE, SdlAtlas::SIZE},
                          std::span(&quads[i], 1), color);
            } else {
                SDL_RenderCopyF(renderer, baked, nullptr, &quads[i].target);
            }
        }
    } else {
        DrawQuads(renderer, path, atlas.Texture(), SDL_Point{SdlAtlas::SIZE, SdlAtlas::SIZE},
                  std::span(quads.data(), count), color);
    }
    if (!fillsFromAtlas) {
        FillPlain(renderer, plain, color);
    }
}

void SdlShapes::FillRect(const SDL_Rect& rect, Color color) {
    if (!fillsFromAtlas) {
        FillPlain(renderer, std::span(&rect, 1), color);
        return;
    }
    const TexturedQuad quad{ToFloat(rect.x, rect.y, rect.w, rect.h), atlas.White()};
    DrawQuads(renderer, path, atlas.Texture(), SDL_Point{SdlAtlas::SIZE, SdlAtlas::SIZE}, std::span(&quad, 1),
              color);
}

void SdlShapes::FillRoundedRect(const SDL_Rect& rect, int radius, Color color) {
    radius = std::min(radius, MAX_RADIUS);
    // A radius of zero or less, or a disc the atlas could not take, falls back to square corners.
    const std::optional<SDL_Rect> corner = radius > 0 ? Corner(radius, 0) : std::nullopt;
    if (!corner) {
        FillRect(rect, color);
        return;
    }
    const int r = radius;
    // A 100 by 40 rectangle at the origin with radius 8 splits into a full-height middle {8, 0,
    // 84, 40} and side strips {0, 8, 8, 24} and {92, 8, 8, 24}.
    const SDL_Rect cross[3] = {{rect.x + r, rect.y, rect.w - 2 * r, rect.h},
                               {rect.x, rect.y + r, r, rect.h - 2 * r},
                               {rect.x + rect.w - r, rect.y + r, r, rect.h - 2 * r}};
    Draw(*corner, rect, radius, cross, color);
}

void SdlShapes::StrokeRoundedRect(const SDL_Rect& rect, int radius, int thickness, Color color) {
    // At least 1, because Corner reads thickness 0 as a filled disc; at most MAX_RADIUS, so that
    // the bounds of the next clamp stay in order.
    const int t = std::clamp(thickness, 1, MAX_RADIUS);
    const int r = std::clamp(radius, t, MAX_RADIUS);
    const std::optional<SDL_Rect> ring = Corner(r, t);
    // Unlike a fill, an outline has no square fallback: without its ring nothing is drawn.
    if (!ring) {
        return;
    }
    const SDL_Rect sides[4] = {{rect.x + r, rect.y, rect.w - 2 * r, t},
                               {rect.x + r, rect.y + rect.h - t, rect.w - 2 * r, t},
                               {rect.x, rect.y + r, t, rect.h - 2 * r},
                               {rect.x + rect.w - t, rect.y + r, t, rect.h - 2 * r}};
    Draw(*ring, rect, r, sides, color);
}

}  // namespace glyphora
