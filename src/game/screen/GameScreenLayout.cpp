#include <string>

#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadialFill.h"
#include "engine/views/ViewRegistry.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GameCellBase.h"
#include "game/board/Snarelet.h"
#include "game/board/WordColorFactory.h"
#include "game/daily/DailyGameTimer.h"
#include "game/screen/BonusCooldown.h"
#include "game/screen/CoinCounter.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameGridBoard.h"
#include "game/screen/GameHeader.h"
#include "game/screen/LevelCountdown.h"
#include "game/screen/MoonProgress.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/FoundAccidentallyAppearedWordTutorial.h"
#include "game/tutorials/PackWordTutorial.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/ResourceItemView.h"

// The game screen's look, on the 540 × 960 reference layout: a top bar (pause, the pack's moon with the
// level number, the coins), the found-word count with its bar, the clock of timed levels, the board's
// well, and the two round hint buttons under it.
namespace glyphora {

void RegisterGameDialog(GameDialog& dialog);

namespace {

constexpr float ROUND = 10000.0f;
constexpr float TOP_MARGIN = 18.0f;
constexpr float ICON_BUTTON = 56.0f;
constexpr float MOON_SIZE = 76.0f;
constexpr float HINT_BUTTON = 86.0f;
constexpr float SNARELET_SIZE = 56.0f;
// Room above the well for the found-word count and the traced word's bubble (CurrentWordGridMessage).
constexpr float BOARD_TOP = 236.0f;
constexpr float BOARD_BOTTOM = 176.0f;
// The tray under the hint buttons leaves a gap below the well.
constexpr float HINT_PANEL_HEIGHT = BOARD_BOTTOM - 12.0f;

Node& TopNode(Node& parent, std::string name, float x, float y, Vec2 size, float anchorX) {
    return PinnedNode(parent, std::move(name), {anchorX, 0.0f}, {x, y}, size);
}

Button& RoundButton(Node& node, Color face, Color edge) {
    Image& image = AddFill(node, face, ROUND);
    image.edgeColor = edge;
    image.edgeDepth = 5.0f;
    return node.AddBehaviour<Button>();
}

Button& PauseButton(Node& bar, const StyleSheet& style) {
    Node& node = TopNode(bar, "Menu", 20, 0, {ICON_BUTTON, ICON_BUTTON}, 0.0f);
    Button& button = RoundButton(node, style.palette.surface, style.palette.cellEdge);
    for (const float x : {-8.0f, 8.0f}) {
        Node& stroke = PinnedNode(node, "Bar", {0.5f, 0.5f}, {x, -2.5f}, {8, 22});
        AddFill(stroke, style.palette.text, 4).raycastTarget = false;
    }
    return button;
}

// The board in its well: the cells' grid, the pack word's catcher over the moon, the coins flying to
// the coin counter, and the screen's word colours.
void BuildBoard(GameDialog& dialog, Node& screen, Node& boardNode, Node& coinCounter,
                const GameGrid::Services& services) {
    screen.AddTag(GameCellBase::GAME_SCREEN_TAG);
    screen.AddBehaviour<WordColorFactory>();
    Node& gridNode = FillingNode(boardNode, "Grid");
    GameGrid& grid = boardNode.AddBehaviour<GameGrid>(services);
    grid.gridRoot = gridNode;
    grid.animationCoinsTarget = coinCounter;
    if (Node* catcher = screen.GetWorld().Instantiate(BoardTemplates::SNARELET, &screen)) {
        RectTransform& transform = catcher->Transform();
        // Left of the found-word count, across from the clocks on its right.
        transform.anchorMin = transform.anchorMax = {0.5f, 0.0f};
        transform.anchoredPosition = {-205.0f, TOP_MARGIN + MOON_SIZE + 30.0f};
        // Smaller than its template; a size, not a scale, which its animations set.
        transform.sizeDelta = {SNARELET_SIZE, SNARELET_SIZE};
        grid.snareletObject = *catcher;
        if (Snarelet* snarelet = catcher->GetBehaviour<Snarelet>()) {
            grid.snarelet = *snarelet;
        }
    }
    dialog.SetBoard(boardNode.AddBehaviour<GameGridBoard>(grid));
}

Button& CoinPill(Node& bar, const StyleSheet& style) {
    Node& node = TopNode(bar, "Coins", -20, 6, {128, 46}, 1.0f);
    Image& face = AddFill(node, style.palette.surface, ROUND);
    face.edgeColor = style.palette.cellEdge;
    face.edgeDepth = 4.0f;
    Node& coin = PinnedNode(node, "Coin", {0, 0.5f}, {8, -2}, {32, 32});
    Image& disc = AddFill(coin, style.palette.coin, ROUND);
    disc.outlineThickness = 4.0f;
    disc.outlineColor = style.palette.coinDeep;
    disc.raycastTarget = false;
    Label& count = AddText(PinnedNode(node, "Count", {1, 0.5f}, {-16, -2}, {72, 30}), "", style.type.button,
                           style.palette.text);
    count.options.horizontal = HorizontalAlign::Right;
    count.autoSize = true;
    node.AddBehaviour<CoinCounter>().text = count;
    return node.AddBehaviour<Button>();
}

// A round hint button with its caption below, its cooldown overlay (dimmed face, dial, seconds) and its
// stock badge.
struct HintButton {
    Button* button;
    BonusCooldown* cooldown;
    ResourceItemView* stock;
};

// At the button's top right: how many hints are left, or without any the coins one costs.
ResourceItemView& AddStockBadge(Node& button, const StyleSheet& style, ResourceItem item, Color edge) {
    const Palette& palette = style.palette;
    Node& quantity = PinnedNode(button, "Quantity", {1.0f, 0.0f}, {8, -6}, {34, 34});
    Image& disc = AddFill(quantity, palette.surface, ROUND);
    disc.outlineThickness = 3.0f;
    disc.outlineColor = edge;
    disc.raycastTarget = false;
    Label& count = AddText(FillingNode(quantity, "Count"), "", Font{FontWeight::ExtraBold, 17}, edge);
    count.autoSize = true;
    count.GetNode().Transform().sizeDelta = {-8, -6};

    Node& price = PinnedNode(button, "Price", {1.0f, 0.0f}, {22, -6}, {62, 30});
    Image& pill = AddFill(price, palette.coin, ROUND);
    pill.edgeColor = palette.coinDeep;
    pill.edgeDepth = 3.0f;
    pill.raycastTarget = false;
    Label& cost = AddText(FillingNode(price, "Cost"), "", Font{FontWeight::ExtraBold, 16}, palette.text);
    cost.autoSize = true;
    cost.GetNode().Transform().sizeDelta = {-10, -6};

    ResourceItemView& view = button.AddBehaviour<ResourceItemView>();
    view.resourceItem = item;
    view.quantityContainer = &quantity;
    view.quantityText = &count;
    view.priceContainer = &price;
    view.priceText = &cost;
    return view;
}

HintButton MakeHintButton(Node& parent, const StyleSheet& style, std::string name, float x, std::string glyph,
                          std::string caption, ResourceItem item, Color face, Color edge) {
    Node& slot =
        PinnedNode(parent, name + "Slot", {0.5f, 1.0f}, {x, -30}, {HINT_BUTTON + 60, HINT_BUTTON + 34});
    Node& node = PinnedNode(slot, std::move(name), {0.5f, 0.0f}, {}, {HINT_BUTTON, HINT_BUTTON});
    Button& button = RoundButton(node, face, edge);
    // Where a tutorial's hand points on the button.
    PinnedNode(node, std::string(TutorialSupport::PIVOT_MARKER), {0.6f, 0.68f}, {}, {2, 2});
    Label& icon =
        AddText(FillingNode(node, "Glyph"), std::move(glyph), style.type.title, style.palette.textOnColor);
    icon.font.size = 34.0f;
    icon.autoSize = true;
    icon.GetNode().Transform().sizeDelta = {-18, -22};
    icon.GetNode().Transform().anchoredPosition = {0, -3};
    Label& text = AddText(PinnedNode(slot, "Caption", {0.5f, 1.0f}, {}, {HINT_BUTTON + 60, 26}),
                          std::move(caption), style.type.caption, style.palette.text);
    text.font.weight = FontWeight::Bold;
    text.autoSize = true;

    Node& overlay = FillingNode(node, "Cooldown");
    // Opaque, so the glyph under it does not show through the seconds.
    Image& dim = AddFill(overlay, edge, ROUND);
    dim.raycastTarget = false;
    Node& dialNode = FillingNode(overlay, "Dial");
    dialNode.Transform().sizeDelta = {-10, -10};
    RadialFill& dial = dialNode.AddBehaviour<RadialFill>();
    dial.fillColor = style.palette.textOnColor;
    dial.trackColor = style.palette.textOnColor.WithAlpha(0.2f);
    Label& seconds =
        AddText(FillingNode(overlay, "Seconds"), "", style.type.title, style.palette.textOnColor);
    seconds.font.size = 30.0f;
    overlay.SetActive(false);

    BonusCooldown& cooldown = slot.AddBehaviour<BonusCooldown>();
    cooldown.text = seconds;
    cooldown.image = dial;
    cooldown.cooldownObject = overlay;
    return {&button, &cooldown, &AddStockBadge(node, style, item, edge)};
}

}  // namespace

GameDialog& GameDialog::Build(Node& node, ViewRegistry& views, const GameGrid::Services* boardServices) {
    const StyleSheet style;
    const Palette& palette = style.palette;
    node.Transform().Stretch();
    AddFill(FillingNode(node, "Background"), palette.background, 0);
    // The hint buttons' tray: the screen's full width, from just under the well to past the bottom edge,
    // so only its rounded top corners show.
    Node& tray = FillingNode(node, "HintPanel");
    tray.Transform().anchorMin = {0.0f, 1.0f};
    tray.Transform().sizeDelta = {0.0f, HINT_PANEL_HEIGHT + style.radii.panel};
    tray.Transform().anchoredPosition = {0.0f, style.radii.panel * 0.5f - HINT_PANEL_HEIGHT * 0.5f};
    AddFill(tray, palette.backgroundDeep, style.radii.panel).raycastTarget = false;

    // Top bar.
    Node& bar = PinnedNode(node, "TopBar", {0.5f, 0.0f}, {0, TOP_MARGIN}, {540, MOON_SIZE + 8});
    Button& menu = PauseButton(bar, style);
    Button& coins = CoinPill(bar, style);
    Node& moonNode = TopNode(bar, "Moon", 0, 0, {MOON_SIZE, MOON_SIZE}, 0.5f);
    MoonProgress& packMoon = MoonProgress::Build(moonNode, style);
    Node& badge = PinnedNode(moonNode, "Level", {1.0f, 1.0f}, {14, 10}, {40, 40});
    Image& badgeFace = AddFill(badge, palette.primary, ROUND);
    badgeFace.outlineThickness = 3.0f;
    badgeFace.outlineColor = palette.surface;
    badgeFace.raycastTarget = false;
    Label& level = AddText(FillingNode(badge, "Number"), "1", style.type.button, palette.textOnColor);
    level.font.size = 18.0f;
    level.autoSize = true;
    level.GetNode().Transform().sizeDelta = {-8, -8};

    // Found words.
    Node& progress = PinnedNode(node, "Progress", {0.5f, 0.0f}, {0, TOP_MARGIN + MOON_SIZE + 22}, {320, 56});
    Label& count = AddText(PinnedNode(progress, "Text", {0.5f, 0.0f}, {}, {320, 28}), "", style.type.heading,
                           palette.text);
    count.font.size = 20.0f;
    ProgressBar& bar2 = PinnedNode(progress, "Bar", {0.5f, 1.0f}, {}, {260, 14}).AddBehaviour<ProgressBar>();
    bar2.trackColor = palette.surfaceSunken;
    bar2.fillColor = palette.success;

    // The clock of a time-challenge level.
    Node& clockSlot =
        PinnedNode(node, "Countdown", {1.0f, 0.0f}, {-20, TOP_MARGIN + MOON_SIZE + 26}, {104, 40});
    Node& clock = FillingNode(clockSlot, "Clock");
    Image& clockFace = AddFill(clock, palette.warning, ROUND);
    clockFace.edgeColor = Color::FromRgb(0xD98A0B);
    clockFace.edgeDepth = 3.0f;
    clockFace.raycastTarget = false;
    Label& clockText = AddText(FillingNode(clock, "Time"), "", style.type.button, palette.textOnColor);
    clockText.font.size = 19.0f;
    clock.SetActive(false);
    LevelCountdown& countdown = clockSlot.AddBehaviour<LevelCountdown>();
    countdown.text = clockText;
    countdown.clockObject = clock;

    // The daily level's clock, where the time-challenge clock would stand.
    DailyGameTimer& dailyTimer = DailyGameTimer::Build(
        PinnedNode(node, "DailyClock", {1.0f, 0.0f}, {-20, TOP_MARGIN + MOON_SIZE + 26}, {}));
    dailyTimer.Hide();

    // The board's well; the board lays itself out inside it.
    Node& well = FillingNode(node, "BoardWell");
    well.Transform().anchorMin = {0.0f, 0.0f};
    well.Transform().anchorMax = {1.0f, 1.0f};
    well.Transform().sizeDelta = {-32.0f, -(BOARD_TOP + BOARD_BOTTOM)};
    well.Transform().anchoredPosition = {0.0f, (BOARD_TOP - BOARD_BOTTOM) * 0.5f};
    AddFill(well, palette.surfaceSunken, style.radii.panel).raycastTarget = false;
    Node& boardNode = FillingNode(well, "Board");
    boardNode.Transform().sizeDelta = {-20.0f, -20.0f};

    // Hints.
    const HintButton letter =
        MakeHintButton(node, style, "LetterHint", -70, "A", Translate("Buttons/Letter hint"),
                       ResourceItem::Letter, palette.accent, palette.accentDeep);
    const HintButton word = MakeHintButton(node, style, "WordHint", 70, "ABC", Translate("Buttons/Word hint"),
                                           ResourceItem::Word, palette.primary, palette.primaryDeep);

    GameHeader& header = bar.AddBehaviour<GameHeader>();
    header.progressText = count;
    header.progressor = bar2;
    header.letterBonus = *letter.button;
    header.wordBonus = *word.button;
    header.letterCooldown = *letter.cooldown;
    header.wordCooldown = *word.cooldown;

    views.Add(node, "Popups", std::string(VIEW_NAME));
    views.Graph(ControllerName).AddNode(std::string(VIEW_NAME), {{"Popups", std::string(VIEW_NAME)}});
    GameDialog& dialog = node.AddBehaviour<GameDialog>();
    RegisterGameDialog(dialog);
    dialog.gameHeader = header;
    dialog.moon = packMoon;
    dialog.levelNumber = level;
    dialog.countdown = countdown;
    dialog.dailyTimer = dailyTimer;
    if (boardServices != nullptr) {
        BuildBoard(dialog, node, boardNode, coins.GetNode(), *boardServices);
    }
    // The tutorials' overlays, above everything else on the screen.
    letter.button->GetNode().AddTag(std::string(BonusTutorial::LETTER_TAG));
    word.button->GetNode().AddTag(std::string(BonusTutorial::WORD_TAG));
    coins.GetNode().AddTag(std::string(FoundAccidentallyAppearedWordTutorial::COINS_TAG));
    if (boardServices != nullptr) {
        dialog.tutorial = FirstTutorial::Build(node, *boardServices);
    }
    dialog.bonusTutorial = BonusTutorial::Build(node);
    const Snarelet* catcher = node.GetBehaviourInChildren<Snarelet>(true);
    dialog.packWordTutorial =
        PackWordTutorial::Build(node, catcher != nullptr ? &catcher->GetNode() : nullptr);
    dialog.extraCoinsTutorial = FoundAccidentallyAppearedWordTutorial::Build(node);
    dialog.clicks[0] = menu.onClick.Subscribe([&dialog] { dialog.OnMenuClicked(); });
    dialog.clicks[1] = coins.onClick.Subscribe([&dialog] { dialog.OpenShop(); });
    // Without stock the badge's press buys one hint first (or opens the coin shop); the hint follows.
    dialog.clicks[2] = letter.button->onClick.Subscribe([&dialog, stock = letter.stock] {
        stock->OnClick();
        dialog.OnLetterBonusClicked();
    });
    dialog.clicks[3] = word.button->onClick.Subscribe([&dialog, stock = word.stock] {
        if (!dialog.IsDailyGame()) {
            stock->OnClick();
        }
        dialog.OnWordBonusClicked();
    });
    return dialog;
}

}  // namespace glyphora
