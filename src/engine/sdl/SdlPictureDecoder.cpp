/*
 * Decodes an encoded picture into a surface, converts that to the layout of Color and copies it
 * into a PixelBuffer; a refused picture or a failed step gives nullopt.
 */
#include "engine/sdl/SdlPictureDecoder.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace glyphora {
std::optional<PixelBuffer> SdlPictureDecoder::Decode(std::string_view encoded) const {
    if (!IsPngOrJpeg(encoded)) {
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (stream == nullptr) {
        return std::nullopt;
    }
    // The 1 makes IMG_Load_RW close the stream, whether or not it can decode the picture.
    SdlPtr<SDL_Surface> loaded(IMG_Load_RW(stream, 1));
    if (!loaded) {
        Log::Warning(std::string("A picture could not be decoded: ") + IMG_GetError());
        return std::nullopt;
    }
    // Checked before the conversion, so a picture over the limit does not cost a second surface.
    if (loaded->w < 1 || loaded->h < 1 || loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
        return std::nullopt;
    }
    // Color is laid out r, g, b, a in memory: SDL's RGBA32 on every byte order.
    SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return std::nullopt;
    }
    PixelBuffer pixels(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width times four
        // bytes, while only the visible pixels belong in the buffer.
        std::memcpy(&pixels.At(0, y),
                    static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * sizeof(Color));
    }
    return pixels;
}

}  // namespace glyphora
