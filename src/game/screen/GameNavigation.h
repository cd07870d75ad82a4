#pragma once

#include <string>
#include <string_view>

#include "engine/event/Event.h"

namespace glyphora {

/// Where the game screen and its popups lead outside this folder: the main screen, the coin shop and
/// the pack-completion popup. The coin shop is reached by its registered name through the popup
/// framework; the main screen and the completion popup are asked for through events that the main
/// screen answers (coming back, it unlocks the packs the level completed and refreshes its tiles).
/// Main thread only.
class GameNavigation {
public:
    static constexpr std::string_view MAIN_VIEW = "Main";
    static constexpr std::string_view SHOP_POPUP = "ShopPopup";

    /// Raised with the pack whose completion popup should show.
    static inline Event<const std::string&> completePackRequested;
    /// Raised to go back to the main screen, which shows itself refreshed.
    static inline Event<> mainRequested;

    /// Back to the main screen: asked through mainRequested when the main screen answers it (true), else
    /// the view is only moved there (false when that is not set up).
    static bool ShowMain();
    /// Moves the screens to the main screen without its refresh; false when it is not set up.
    static bool MoveToMain();
    /// Shows the coin shop; false when it is not registered.
    static bool ShowShop();
    static void ShowCompletePack(std::string_view packId);
};

}  // namespace glyphora
