#pragma once

#include <string_view>

#include "game/screen/HintShopDialog.h"

namespace glyphora {

/// The letter-hint shop.
class BonusShopDialog final : public HintShopDialog {
public:
    static constexpr std::string_view POPUP_NAME = "LetterBonusShopPopup";

    BonusShopDialog();

    /// Shows the shop with the current price; null when the popup is not registered.
    static BonusShopDialog* Show();
    /// The object of the last showing; null before the first.
    static BonusShopDialog* Instance();
    static void Build(Node& instance);
};

}  // namespace glyphora
