/*
 * Builds a static main screen: backdrop, title, coin balance and a column of pack cards. Build
 * reads the coins and the catalogue once and writes them into labels and bars, so later changes
 * show up only after another build. PackCard draws one card at the height it is given, while Build
 * keeps the running position.
 */
#include "app/screens/MainScreenPlaceholder.h"

#include <algorithm>
#include <string>

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/localization/Localization.h"
#include "engine/node/Node.h"
#include "engine/style/Style.h"
#include "engine/time/ApplicationEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

// An upper limit; a shorter catalogue gives fewer cards.
constexpr std::size_t SHOWN_PACKS = 6;
constexpr float CARD_HEIGHT = 96.0f;
constexpr float CARD_WIDTH = 480.0f;

// The index counts from zero and also picks the badge colour; the player sees index + 1. The
// shadow is a sibling of the card, made first and placed 5 units lower.
void PackCard(Node& parent, const PackData& pack, std::size_t index, float top, const StyleSheet& style) {
    const Palette& palette = style.palette;
    Node& shadow = PinnedNode(parent, "Shadow", {0.5f, 0}, {0, top + 5}, {CARD_WIDTH, CARD_HEIGHT});
    AddFill(shadow, palette.shadow, style.radii.tile).raycastTarget = false;
    Node& card =
        PinnedNode(parent, "Pack" + std::to_string(index), {0.5f, 0}, {0, top}, {CARD_WIDTH, CARD_HEIGHT});
    AddFill(card, palette.surface, style.radii.tile);

    const Color badgeColor =
        pack.IsUnlocked ? palette.wordColors[index % palette.wordColors.size()] : palette.surfaceSunken;
    Node& badge = PinnedNode(card, "Number", {0, 0.5f}, {18, 0}, {60, 60});
    AddFill(badge, badgeColor, 18);
    AddText(badge, std::to_string(index + 1), style.type.heading,
            pack.IsUnlocked ? palette.textOnColor : palette.textMuted);

    Node& title = PinnedNode(card, "Title", {0, 0}, {96, 16}, {CARD_WIDTH - 120, 32});
    // Without a localization the name falls back to English, such as "Pack 1" for index 0.
    const Localization* localization = Localization::Instance();
    const std::string name = localization != nullptr
                                 ? localization->FormatTerm("Labels/Pack", static_cast<int>(index + 1))
                                 : "Pack " + std::to_string(index + 1);
    Label& titleLabel = AddText(title, name, style.type.heading, palette.text);
    titleLabel.options.horizontal = HorizontalAlign::Left;
    titleLabel.autoSize = true;

    // Keeps the bar's division below from dividing by zero when a pack has no levels.
    const int32_t levels = std::max(pack.LevelsAmount, 1);
    // Completed is tested first, so it wins over the unlocked state; an unlocked pack shows its
    // level count, such as "3 / 20".
    const std::string status =
        pack.IsCompleted() ? Translate("Labels/Completed")
        : pack.IsUnlocked  ? std::to_string(pack.CurrentLevel) + " / " + std::to_string(pack.LevelsAmount)
                           : Translate("Labels/Locked");
    Node& caption = PinnedNode(card, "Status", {0, 0}, {96, 50}, {CARD_WIDTH - 120, 20});
    Label& captionLabel = AddText(caption, status, style.type.caption, palette.textMuted);
    captionLabel.options.horizontal = HorizontalAlign::Left;

    Node& barNode = PinnedNode(card, "Progress", {0, 0}, {96, 74}, {CARD_WIDTH - 124, 10});
    ProgressBar& bar = barNode.AddBehaviour<ProgressBar>();
    bar.trackColor = palette.surfaceSunken;
    bar.fillColor = pack.IsCompleted() ? palette.success : palette.accent;
    // Converted to float before dividing, since whole numbers would give 0 for an unfinished pack:
    // level 3 of 20 gives 0.15.
    bar.SetValue(static_cast<float>(pack.CurrentLevel) / static_cast<float>(levels));
}

}  // namespace

void MainScreenPlaceholder::Build(Node& root) {
    const StyleSheet style;
    const Palette& palette = style.palette;
    root.Transform().Stretch();
    AddFill(FillingNode(root, "Background"), palette.background, 0);
    Node& lower = FillingNode(root, "BackgroundDeep");
    // Limits the darker layer to the bottom 30 percent of the screen.
    lower.Transform().anchorMin = {0, 0.7f};
    AddFill(lower, palette.backgroundDeep, 0);

    Node& title = PinnedNode(root, "Title", {0.5f, 0}, {0, 36}, {480, 52});
    AddText(title, "GLYPHORA", style.type.title, palette.primary);
    Node& coins = PinnedNode(root, "Coins", {1, 0}, {-24, 104}, {150, 40});
    AddFill(coins, palette.coin, 20);
    AddText(coins, std::to_string(DataManager::Coins()) + " " + Translate("Labels/Coins"), style.type.body,
            palette.text);

    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
    // Top of the first card, below the coins, which end at 104 + 40 = 144. Each card moves it on
    // by its height of 96 plus the medium spacing.
    float top = 164.0f;
    for (std::size_t i = 0; i < std::min(packs.size(), SHOWN_PACKS); ++i) {
        PackCard(root, packs[i], i, top, style);
        top += CARD_HEIGHT + style.spacing.m;
    }
}

void MainScreenPlaceholder::OnBackPressed() {
    application.RequestQuit();
}

}  // namespace glyphora
