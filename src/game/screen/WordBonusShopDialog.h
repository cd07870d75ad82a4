#pragma once

#include <string_view>

#include "game/screen/HintShopDialog.h"

namespace glyphora {

/// The word-hint shop.
class WordBonusShopDialog final : public HintShopDialog {
public:
    static constexpr std::string_view POPUP_NAME = "WordBonusShopPopup";

    WordBonusShopDialog();

    /// Shows the shop with the current price; null when the popup is not registered.
    static WordBonusShopDialog* Show();
    /// The object of the last showing; null before the first.
    static WordBonusShopDialog* Instance();
    static void Build(Node& instance);
};

}  // namespace glyphora
