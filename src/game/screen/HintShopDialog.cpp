/*
 * Builds and runs a popup that sells hints in three sizes. BuildLayout makes one row per entry of
 * COUNTS, keeps pointers to the row labels and wires the buttons. FillLabels writes names and
 * prices through those pointers, so it must run after BuildLayout. A tap on an offer ends in Buy,
 * which compares the cost with the player's coins and then buys or opens the coin shop. One index,
 * 0 to 2, selects the same offer in COUNTS, the noun terms and the purchase functions.
 */
#include "game/screen/HintShopDialog.h"

#include <string>

#include "config/RCManager.h"
#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screen/GameNavigation.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float ROW_HEIGHT = 64.0f;
constexpr float BADGE_SIZE = 48.0f;
constexpr float PRICE_WIDTH = 132.0f;
constexpr float PRICE_HEIGHT = 48.0f;
constexpr float COIN_SIZE = 22.0f;

// Carries the parts of a row that BuildLayout hands on to the dialog; the struct itself is not
// kept.
struct Offer {
    Label* title;
    Label* price;
    Button* button;
};

// One offer: a badge with the hint's glyph and its count, the name, and a coin-coloured price button.
Offer OfferRow(PopupLayout& layout, std::string_view name, std::string_view badge, int32_t count) {
    const StyleSheet& style = layout.Style();
    const Palette& palette = style.palette;
    Node& row = layout.Row(name, ROW_HEIGHT);
    AddFill(row, palette.surfaceSunken, style.radii.tile).raycastTarget = false;

    Node& badgeNode = PinnedNode(row, "Badge", {0, 0.5f}, {8, 0}, {BADGE_SIZE, BADGE_SIZE});
    // The corner radius is the full side of 48, more than half of it, which turns the square into
    // a circle.
    Image& badgeFace = AddFill(badgeNode, palette.accent, BADGE_SIZE);
    badgeFace.edgeColor = palette.accentDeep;
    badgeFace.edgeDepth = 3.0f;
    badgeFace.raycastTarget = false;
    Label& glyph =
        AddText(FillingNode(badgeNode, "Glyph"), std::string(badge), style.type.button, palette.textOnColor);
    glyph.font.size = 20.0f;
    Node& countNode = PinnedNode(badgeNode, "Count", {1, 0}, {6, -6}, {26, 22});
    // A radius of 11 is half the height of 22, so the count sits on a pill with round ends.
    AddFill(countNode, palette.primary, 11.0f).raycastTarget = false;
    Label& countText = AddText(FillingNode(countNode, "Text"), "×" + std::to_string(count),
                               style.type.caption, palette.textOnColor);
    countText.font.weight = FontWeight::ExtraBold;
    countText.font.size = 12.0f;

    // The title starts at 72: 8 before the badge, 48 for the badge and a gap of 16. It stays empty
    // until FillLabels runs.
    Label& title = AddText(PinnedNode(row, "Title", {0, 0.5f}, {BADGE_SIZE + 24, 0}, {180, ROW_HEIGHT}), "",
                           style.type.heading, palette.text);
    title.font.size = 21.0f;
    title.options.horizontal = HorizontalAlign::Left;

    Node& buttonNode = PinnedNode(row, "Buy", {1, 0.5f}, {-8, 0}, {PRICE_WIDTH, PRICE_HEIGHT});
    Image& face = AddFill(buttonNode, palette.coin, style.radii.button);
    face.edgeColor = palette.coinDeep;
    face.edgeDepth = 4.0f;
    Node& coin = PinnedNode(buttonNode, "Coin", {0, 0.5f}, {14, -2}, {COIN_SIZE, COIN_SIZE});
    Image& coinFace = AddFill(coin, palette.surface, COIN_SIZE);
    coinFace.outlineThickness = 4.0f;
    coinFace.outlineColor = palette.coinDeep;
    coinFace.raycastTarget = false;
    Node& priceNode =
        PinnedNode(buttonNode, "Price", {1, 0.5f}, {-14, -2}, {PRICE_WIDTH - COIN_SIZE - 36, 30});
    Label& price = AddText(priceNode, "", style.type.button, palette.text);
    price.options.horizontal = HorizontalAlign::Right;
    price.autoSize = true;
    return {&title, &price, &buttonNode.AddBehaviour<Button>()};
}

}  // namespace

int32_t HintShopDialog::Price() const {
    return RCManager::GetInt(kind.priceKey, 0);
}

void HintShopDialog::FillLabels() {
    const int32_t price = Price();
    // Both arrays must follow the order of COUNTS, since the loop pairs them with it by index.
    const std::array<Label*, 3> titles{Bonus1TitleText, Bonus3TitleText, Bonus9TitleText};
    const std::array<Label*, 3> prices{Bonus1PriceText, Bonus3PriceText, Bonus9PriceText};
    for (std::size_t i = 0; i < COUNTS.size(); ++i) {
        // With the counts 1, 3 and 9, index 0 takes the singular noun, index 1 the form for 3 and
        // index 2 the form for 9.
        titles[i]->text = std::to_string(COUNTS[i]) + " " + Translate(kind.nounTerms[i]);
        prices[i]->text = std::to_string(COUNTS[i] * price);
    }
}

// `option` is an index into COUNTS, not a number of hints: on9Click passes 2.
void HintShopDialog::Buy(std::size_t option) {
    // Compared in 64 bits: nine times a large remote price must not wrap into an affordable one.
    const int64_t cost = static_cast<int64_t>(COUNTS[option]) * Price();
    // Coins equal to the cost are enough: at a price of 30, three hints cost 90 and a balance of
    // 90 buys them.
    if (DataManager::Coins() < cost) {
        GameNavigation::ShowShop();
    } else {
        kind.buy[option]();
    }
    HideInternal();
}

void HintShopDialog::BuildLayout(Node& instance, HintShopDialog& shop) {
    PopupLayout layout(instance);
    layout.Title(Translate(shop.kind.titleTerm));
    std::array<Offer, 3> offers{};
    for (std::size_t i = 0; i < COUNTS.size(); ++i) {
        offers[i] = OfferRow(layout, "Offer" + std::to_string(COUNTS[i]), shop.kind.badge, COUNTS[i]);
    }
    layout.Skip(8);
    Button& ok = layout.WideButton("OK", Translate("Buttons/OK"), false);
    layout.Fit();

    shop.Bonus1TitleText = offers[0].title;
    shop.Bonus1PriceText = offers[0].price;
    shop.Bonus3TitleText = offers[1].title;
    shop.Bonus3PriceText = offers[1].price;
    shop.Bonus9TitleText = offers[2].title;
    shop.Bonus9PriceText = offers[2].price;
    // The handlers capture the dialog by reference, and their subscriptions are kept in the dialog
    // they call.
    shop.clicks[0] = offers[0].button->onClick.Subscribe([&shop] { shop.on1Click(); });
    shop.clicks[1] = offers[1].button->onClick.Subscribe([&shop] { shop.on3Click(); });
    shop.clicks[2] = offers[2].button->onClick.Subscribe([&shop] { shop.on9Click(); });
    shop.clicks[3] = ok.onClick.Subscribe([&shop] { shop.onOkClick(); });
}

}  // namespace glyphora
