#pragma once

#include <optional>
#include <string_view>

#include "services/ads/PromoPictureLoader.h"

namespace glyphora {

/// An ad space the game fills itself: it loads its content (a picture for a promo banner), is told how
/// the load went, shows, hides and takes the player's click.
class IAdUnit {
public:
    virtual ~IAdUnit() = default;

    virtual void Load() = 0;
    /// `data` is none for an ad without a picture.
    virtual void OnLoadSuccess(std::optional<PromoPicture> data) = 0;
    virtual void OnLoadFailed(std::string_view msg) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Click() = 0;
};

}  // namespace glyphora
