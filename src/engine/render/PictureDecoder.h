#pragma once

#include <optional>
#include <string_view>

#include "engine/render/PixelBuffer.h"

namespace glyphora {

/// Turns the bytes of a PNG or JPEG file into pixels (pictures fetched at run time, such as promo
/// banners). The SDL backend decodes with SDL_image; tests hand in their own. Any thread.
class PictureDecoder {
public:
    /// Pictures wider or taller than this are refused: a banner never needs more, and a hostile file
    /// must not make the game allocate gigabytes.
    static constexpr int32_t MAX_SIDE = 4096;

    virtual ~PictureDecoder() = default;

    /// The pixels, or none when the bytes are not a picture of a supported format or a side is out of
    /// 1..MAX_SIDE.
    virtual std::optional<PixelBuffer> Decode(std::string_view encoded) const = 0;
};

/// Whether the bytes begin as a PNG or a JPEG file does (the only formats the game reads at run time).
inline bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xFF\xD8\xFF");
}

}  // namespace glyphora
