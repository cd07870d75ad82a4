#pragma once

#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <map>

namespace glyphora {

/// Sprite textures stretched once to the pixel sizes they are drawn at, for the software driver: its
/// scaled copy of a tinted, blended texture stretches into a temporary surface on every call, several
/// times the cost of an unscaled copy of the same stretch. A stretch unused for KEEP_FRAMES frames is
/// freed; past MAX_COPIES (a board's cells scaling in, every frame a new size) none is made. Main thread
/// only; the renderer must outlive it.
class SdlScaledSprites {
public:
    static constexpr int64_t KEEP_FRAMES = 30;
    static constexpr size_t MAX_COPIES = 512;

    explicit SdlScaledSprites(SDL_Renderer* renderer) : renderer(renderer) {}

    /// Sprite `id`'s texture stretched (with its own scale mode) to width × height pixels; null when it
    /// cannot be made, and the caller copies with scaling as before.
    SDL_Texture* Get(uint32_t id, SDL_Texture* texture, int width, int height);
    /// Drops the stretches of sprite `id`, whose texture is replaced.
    void Forget(uint32_t id);
    /// Frees the stretches not used lately.
    void EndFrame();

private:
    struct Key {
        uint32_t id;
        int width;
        int height;
        auto operator<=>(const Key&) const = default;
    };
    struct Copy {
        SdlPtr<SDL_Texture> texture;
        int64_t lastUsed = 0;
    };

    SDL_Renderer* renderer;
    std::map<Key, Copy> copies;
    int64_t frame = 0;
};

}  // namespace glyphora
