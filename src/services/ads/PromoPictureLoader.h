#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/render/SpriteId.h"

namespace glyphora {

/// A promo banner's picture, ready to draw.
struct PromoPicture {
    SpriteId sprite;
    /// In pixels, for keeping the aspect ratio.
    Vec2 size;
};

/// Fetches a promo banner's picture from its address and makes it a sprite. Main thread only.
class PromoPictureLoader {
public:
    /// `picture` is set on success; otherwise `error` says why (never the address's query).
    using Completion = std::function<void(std::optional<PromoPicture> picture, std::string error)>;

    virtual ~PromoPictureLoader() = default;

    /// Starts loading; `completion` runs later on the main thread (never inside this call), exactly once
    /// unless the loader is destroyed first.
    virtual void Load(std::string_view address, Completion completion) = 0;
};

}  // namespace glyphora
