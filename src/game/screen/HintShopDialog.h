#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// What tells the letter-hint shop from the word-hint shop.
struct HintShopKind {
    std::string_view popupName;
    std::string_view titleTerm;
    /// "letter_bonus_price" or "word_bonus_price", read at every use.
    std::string_view priceKey;
    /// The noun after 1, after a number below 5 and after a number above 5.
    std::array<std::string_view, 3> nounTerms;
    /// The purchases of 1, 3 and 9 hints.
    std::array<void (*)(), 3> buy;
    /// The glyph on the row badges.
    std::string_view badge;
};

/// A hint shop: 1, 3 or 9 hints for as many times the price. A purchase the coins do not cover opens
/// the coin shop instead, so the balance never goes below zero; either way the popup then closes.
/// BonusShopDialog and WordBonusShopDialog give it their kind. Main thread only.
class HintShopDialog : public BasePopup {
public:
    static constexpr std::array<int32_t, 3> COUNTS{1, 3, 9};

    Label* Bonus1TitleText = nullptr;
    Label* Bonus1PriceText = nullptr;
    Label* Bonus3TitleText = nullptr;
    Label* Bonus3PriceText = nullptr;
    Label* Bonus9TitleText = nullptr;
    Label* Bonus9PriceText = nullptr;

    void on1Click() { Buy(0); }
    void on3Click() { Buy(1); }
    void on9Click() { Buy(2); }
    void onOkClick() { HideInternal(); }

    /// The price of one hint now.
    int32_t Price() const;

protected:
    explicit HintShopDialog(const HintShopKind& kind) : kind(kind) {}

    /// Fills the labels for the current price and language.
    void FillLabels();
    /// The look on `instance`, wired to `shop` (already added there).
    static void BuildLayout(Node& instance, HintShopDialog& shop);

private:
    void Buy(std::size_t option);

    const HintShopKind& kind;
    std::array<Subscription, 4> clicks;
};

}  // namespace glyphora
