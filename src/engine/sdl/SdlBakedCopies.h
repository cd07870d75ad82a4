#pragma once

#include "engine/math/Geometry.h"
#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <map>

namespace glyphora {

/// Textures (or rectangles of them) stretched to the pixel size they are drawn at and multiplied by
/// their tint once, for the software driver. Its copy of a tinted texture runs a generic per-pixel
/// blitter, and a scaled one stretches into a temporary surface first, on every call; a baked copy is
/// blended by its fast path instead. A copy unused for KEEP_FRAMES frames is freed; past MAX_COPIES (cells
/// scaling or fading in, every frame a new size or alpha) none is made and the caller draws as before.
/// Main thread only; the renderer must outlive it.
class SdlBakedCopies {
public:
    static constexpr int64_t KEEP_FRAMES = 30;
    static constexpr size_t MAX_COPIES = 1024;

    explicit SdlBakedCopies(SDL_Renderer* renderer) : renderer(renderer) {}

    /// `source` of `texture` (the whole texture when null) stretched to width × height with the texture's
    /// scale mode and multiplied by `tint`, to be drawn 1:1 with blending and no modulation; `owner` names
    /// the texture's picture for the cache. Null when it cannot be made.
    SDL_Texture* Get(uint64_t owner, SDL_Texture* texture, const SDL_Rect* source, int width, int height,
                     Color tint);
    /// Drops the copies of `owner`, whose picture changed.
    void Forget(uint64_t owner);
    /// Frees the copies not used lately.
    void EndFrame();
    /// How many copies Get could not make so far (the cap, an SDL failure).
    uint64_t Refused() const { return refused; }

private:
    struct Key {
        uint64_t owner;
        int sourceX;
        int sourceY;
        int sourceWidth;
        int sourceHeight;
        int width;
        int height;
        uint32_t tint;
        auto operator<=>(const Key&) const = default;
    };
    struct Copy {
        SdlPtr<SDL_Texture> texture;
        int64_t lastUsed = 0;
    };

    SDL_Renderer* renderer;
    std::map<Key, Copy> copies;
    int64_t frame = 0;
    uint64_t refused = 0;
};

}  // namespace glyphora
