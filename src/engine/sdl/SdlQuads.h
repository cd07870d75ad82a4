#pragma once

#include "engine/math/Geometry.h"
#include "engine/sdl/SdlHandles.h"

#include <span>

namespace glyphora {

/// A rectangle of a texture (in texture pixels) stretched over a target rectangle (in output pixels).
struct TexturedQuad {
    SDL_FRect target;
    SDL_Rect source;
};

/// How quads reach SDL: one geometry call (accelerated drivers batch consecutive calls on one texture into
/// one draw), or one tinted copy each (the software driver's fast path).
enum class QuadPath { Geometry, Copies };

/// Draws quads of one texture, tinted by `color`. `textureSize` is the texture's size in pixels.
void DrawQuads(SDL_Renderer* renderer, QuadPath path, SDL_Texture* texture, SDL_Point textureSize,
               std::span<const TexturedQuad> quads, Color color);

}  // namespace glyphora
