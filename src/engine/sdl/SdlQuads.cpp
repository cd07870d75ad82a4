/*
 * Draws tinted rectangles of one texture, either as separate copies or gathered into one indexed
 * triangle list on the stack.
 */
#include "engine/sdl/SdlQuads.h"

#include <array>

namespace glyphora {
namespace {

// The most quads one call takes: a nine-slice.
constexpr size_t MAX_QUADS = 9;

}  // namespace

void DrawQuads(SDL_Renderer* renderer, QuadPath path, SDL_Texture* texture, SDL_Point textureSize,
               std::span<const TexturedQuad> quads, Color color) {
    if (path == QuadPath::Copies) {
        // The modulation stays on the texture after the call, so it is set on each call, even for
        // a white tint.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        for (const TexturedQuad& quad : quads) {
            SDL_RenderCopyF(renderer, texture, &quad.source, &quad.target);
        }
        return;
    }
    std::array<SDL_Vertex, MAX_QUADS * 4> vertices{};
    std::array<int, MAX_QUADS * 6> indices{};
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    // SDL_RenderGeometry takes texture coordinates from 0 to 1: in a texture 2048 pixels wide, a
    // source x of 512 becomes 0.25. Both sides of `textureSize` must therefore be above zero.
    const float scaleX = 1.0f / static_cast<float>(textureSize.x);
    const float scaleY = 1.0f / static_cast<float>(textureSize.y);
    size_t vertexCount = 0;
    size_t indexCount = 0;
    // Limited to MAX_QUADS so that the writes below stay within the 36 vertices and 54 indices.
    for (const TexturedQuad& quad : quads.first(std::min(quads.size(), MAX_QUADS))) {
        const float left = quad.target.x;
        const float top = quad.target.y;
        const float right = quad.target.x + quad.target.w;
        const float bottom = quad.target.y + quad.target.h;
        const float u0 = static_cast<float>(quad.source.x) * scaleX;
        const float v0 = static_cast<float>(quad.source.y) * scaleY;
        const float u1 = static_cast<float>(quad.source.x + quad.source.w) * scaleX;
        const float v1 = static_cast<float>(quad.source.y + quad.source.h) * scaleY;
        const int first = static_cast<int>(vertexCount);
        vertices[vertexCount++] = {{left, top}, tint, {u0, v0}};
        vertices[vertexCount++] = {{right, top}, tint, {u1, v0}};
        vertices[vertexCount++] = {{right, bottom}, tint, {u1, v1}};
        vertices[vertexCount++] = {{left, bottom}, tint, {u0, v1}};
        // Two triangles share the diagonal from top left to bottom right. For the second quad
        // `first` is 4, which gives 4, 5, 6 and 4, 6, 7.
        for (const int index : {first, first + 1, first + 2, first, first + 2, first + 3}) {
            indices[indexCount++] = index;
        }
    }
    if (indexCount > 0) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertexCount), indices.data(),
                           static_cast<int>(indexCount));
    }
}

}  // namespace glyphora
