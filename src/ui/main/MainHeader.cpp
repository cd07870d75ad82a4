/*
 * Draws the band at the top of the main screen and keeps its coin amount current. Build creates
 * the nodes first and then the behaviour, which it gives the label and the two buttons. While the
 * header is enabled, a subscription to the player data's coin event calls RefreshCoins; shop
 * presses go to a hook and settings presses to the live MainDialog.
 */
#include "ui/main/MainHeader.h"

#include <string>

#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/main/MainDialog.h"
#include "ui/main/MainScreenHooks.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

// A coin: a gold disc on a deeper rim with a lighter inner ring.
void AddCoin(Node& parent, Vec2 offset, float size, const Palette& palette) {
    Node& coin = PinnedNode(parent, "Coin", {0, 0.5f}, offset, {size, size});
    Image& face = AddFill(coin, palette.coin, size * 0.5f);
    face.edgeColor = palette.coinDeep;
    face.edgeDepth = 3.0f;
    // The coin and its ring are decoration, so they let touches through to what lies behind them.
    face.raycastTarget = false;
    // The ring is a transparent disc with an outline, 0.56 of the coin's size: about 18 for the
    // coin of 32 used here. It is raised by 1.5, half the depth of the coin's edge.
    Node& ring = PinnedNode(coin, "Ring", {0.5f, 0.5f}, {0, -1.5f}, {size * 0.56f, size * 0.56f});
    Image& inner = AddFill(ring, Color{0, 0, 0, 0}, size);
    inner.outlineThickness = 2.5f;
    inner.outlineColor = palette.coinDeep.WithAlpha(0.55f);
    inner.raycastTarget = false;
}

// A round button face of `size` at `anchor`; the caller draws its icon.
Node& RoundButton(Node& parent, std::string name, Vec2 anchor, Vec2 offset, float size, Color color,
                  Color edge) {
    Node& node = PinnedNode(parent, std::move(name), anchor, offset, {size, size});
    Image& face = AddFill(node, color, size * 0.5f);
    face.edgeColor = edge;
    face.edgeDepth = 3.0f;
    return node;
}

}  // namespace

MainHeader& MainHeader::Build(Node& parent) {
    const StyleSheet style;
    const Palette& palette = style.palette;
    Node& header = parent.GetWorld().CreateNode("Header", &parent);
    RectTransform& transform = header.Transform();
    transform.anchorMin = {0, 0};
    transform.anchorMax = {1, 0};
    transform.pivot = {0.5f, 0};
    transform.anchoredPosition = {0, 0};
    transform.sizeDelta = {0, HEIGHT};

    Label& name = AddText(PinnedNode(header, "Title", {0, 0.5f}, {24, 2}, {220, 48}), "Glyphora",
                          Font{FontWeight::ExtraBold, 32}, palette.text);
    name.options.horizontal = HorizontalAlign::Left;

    // The settings button: three bars on a white disc.
    Node& settings =
        RoundButton(header, "Settings", {1, 0.5f}, {-20, 0}, 48, palette.surface, palette.cellEdge);
    // The bars are 8 apart and 3.5 thick, which leaves gaps of 4.5: their offsets are -10.5, -2.5
    // and 5.5. They ignore touches so that a press reaches the disc.
    for (int bar = 0; bar < 3; ++bar) {
        Node& line = PinnedNode(settings, "Bar", {0.5f, 0.5f}, {0, -9.0f + 8.0f * bar - 1.5f}, {20, 3.5f});
        AddFill(line, palette.text, 2).raycastTarget = false;
    }

    // The balance: a white pill with the coin, the amount, and the shop's "+" at its right end.
    Node& coins = PinnedNode(header, "Coins", {1, 0.5f}, {-80, 0}, {148, 48});
    Image& pill = AddFill(coins, palette.surface, 24);
    pill.edgeColor = palette.cellEdge;
    pill.edgeDepth = 3.0f;
    AddCoin(coins, {7, -1.5f}, 32, palette);
    Label& amount = AddText(PinnedNode(coins, "Amount", {0, 0.5f}, {46, -1.5f}, {62, 36}), "",
                            Font{FontWeight::ExtraBold, 20}, palette.text);
    amount.options.horizontal = HorizontalAlign::Left;
    // The amount has 62 units of width, so a long balance is shrunk to fit.
    amount.autoSize = true;
    Node& shop = RoundButton(coins, "Shop", {1, 0.5f}, {-6, -1.5f}, 34, palette.primary, palette.primaryDeep);
    AddText(FillingNode(shop, "Plus"), "+", Font{FontWeight::ExtraBold, 26}, palette.textOnColor);

    MainHeader& behaviour = header.AddBehaviour<MainHeader>();
    // These are set after AddBehaviour, so a refresh that came earlier would find no label;
    // RefreshCoins checks for that.
    behaviour.coinsText = &amount;
    behaviour.shopButton = &shop.AddBehaviour<Button>();
    behaviour.settingsButton = &settings.AddBehaviour<Button>();
    behaviour.shopClicked = behaviour.shopButton->onClick.Subscribe([&behaviour] { behaviour.OpenShop(); });
    // Looks the main screen up at the time of the press, so it follows Instance if another screen
    // is built and does nothing without one.
    behaviour.settingsClicked = behaviour.settingsButton->onClick.Subscribe([] {
        if (MainDialog* main = MainDialog::Instance()) {
            main->OpenSettings();
        }
    });
    return behaviour;
}

void MainHeader::OpenShop() {
    // Read from the hooks on each call, so a hook set after the header was built still works.
    if (const auto& openShop = MainScreenHooks::Get().openShop) {
        openShop();
    }
}

void MainHeader::RefreshCoins() {
    if (coinsText != nullptr) {
        coinsText->text = std::to_string(DataManager::Coins());
    }
}

void MainHeader::OnEnable() {
    // Changes made while the header was disabled went unheard, so the amount is read afresh before
    // listening again.
    RefreshCoins();
    coinsChanged = DataManager::CoinsAmountChangedEvent.Subscribe([this] { RefreshCoins(); });
}

void MainHeader::OnDisable() {
    // The handler captures `this`, and dropping it here stops updates to a hidden header. OnEnable
    // subscribes again.
    coinsChanged.Reset();
}

}  // namespace glyphora
