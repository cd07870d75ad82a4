#pragma once

#include "engine/render/PictureDecoder.h"

namespace glyphora {

/// The decoder of runs that draw nothing: no bytes make a picture, so whatever needs one (a promo
/// banner's picture) fails to load as it would with a broken file.
class NoPictureDecoder final : public PictureDecoder {
public:
    std::optional<PixelBuffer> Decode(std::string_view) const override { return std::nullopt; }
};

}  // namespace glyphora
