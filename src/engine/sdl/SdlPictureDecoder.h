#pragma once

#include "engine/render/PictureDecoder.h"

namespace glyphora {

/// PictureDecoder over SDL_image, for PNG and JPEG only (the other formats SDL_image knows are refused
/// by their signature before decoding). Needs an SdlContext.
class SdlPictureDecoder final : public PictureDecoder {
public:
    std::optional<PixelBuffer> Decode(std::string_view encoded) const override;
};

}  // namespace glyphora
