#pragma once

#include <string>
#include <string_view>

#include "engine/event/Event.h"

namespace glyphora {

/// Where the game screen and its popups lead outside this folder: the main screen, the coin shop and
/// the pack-completion popup. The first two are reached by their registered names through the view and
/// popup framework; the completion popup needs its pack, so it is asked for through an event that the
/// main screen answers. Main thread only.
class GameNavigation {
public:
    static constexpr std::string_view MAIN_VIEW = "Main";
    static constexpr std::string_view SHOP_POPUP = "ShopPopup";

    /// Raised with the pack whose completion popup should show.
    static inline Event<const std::string&> completePackRequested;

    /// Moves the screens to the main screen; false when it is not set up.
    static bool ShowMain();
    /// Shows the coin shop; false when it is not registered.
    static bool ShowShop();
    static void ShowCompletePack(std::string_view packId);
};

}  // namespace glyphora
