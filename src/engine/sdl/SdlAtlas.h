#pragma once

#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphora {

/// A place in the atlas, valid while the atlas is at `generation`.
struct AtlasRegion {
    SDL_Rect rect{};
    uint64_t generation = 0;
};

/// One texture for every small picture drawn often: corner discs, rendered text lines and a white block
/// for plain fills. Drawing everything from one texture lets the driver batch a whole screen into a few
/// draw calls instead of one per texture switch.
///
/// Pictures are packed on shelves. When a new one no longer fits, the atlas starts over: every earlier
/// region becomes stale (its generation is old) and its owner adds its picture again on next use. The
/// white block is always there. Main thread only; the SDL renderer must outlive it.
class SdlAtlas {
public:
    static constexpr int SIZE = 2048;

    explicit SdlAtlas(SDL_Renderer* renderer);

    /// Null when the texture could not be made (then nothing can be added).
    SDL_Texture* Texture() const { return texture.get(); }
    uint64_t Generation() const { return generation; }
    bool IsCurrent(const AtlasRegion& region) const { return region.generation == generation; }

    /// Copies `width` × `height` ARGB8888 pixels (rows `pitch` bytes apart) into the atlas. Nothing when the
    /// picture is larger than the atlas or the upload fails; may start the atlas over to make room.
    std::optional<AtlasRegion> Add(int width, int height, const void* pixels, int pitch);
    /// The middle of the white block, fully opaque: plain fills sample it.
    SDL_Rect White() const { return white; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    std::optional<SDL_Rect> Place(int width, int height);
    void StartOver();

    SdlPtr<SDL_Texture> texture;
    uint64_t generation = 1;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    SDL_Rect white{};
};

}  // namespace glyphora
