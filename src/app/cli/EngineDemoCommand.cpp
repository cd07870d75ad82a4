/*
 * Shows a sample game screen built from the engine's widgets, and can save a picture of it.
 * RunEngineDemoCommand opens the window, builds a node tree under one canvas and fits it to the
 * layout, then runs frames until the demo ends. The Build functions fill a shared DemoScene with
 * pointers to the parts that change later; button and slider handlers and DemoTracer work through
 * it. Handlers set up by the header use parts the board creates, so the whole scene has to be
 * built before the first frame.
 */
#include "app/cli/CliCommand.h"
#include "app/cli/DemoWindow.h"
#include "engine/files/AssetsRoot.h"
#include "engine/loop/Engine.h"
#include "engine/render/ColorMath.h"
#include "engine/render/LayoutScaler.h"
#include "engine/style/Style.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace glyphora::cli {
namespace {

// A 5 × 5 board in two alphabets with two found words, each joined by its path.
constexpr int BOARD_SIZE = 5;
// Row by row, so index 7 is row 1, column 2: "В". The same index picks a cell's image, its label
// and its grid child.
constexpr std::array<const char*, BOARD_SIZE * BOARD_SIZE> LETTERS{
    "С", "Л", "О", "W", "O",  //
    "К", "О", "В", "D", "R",  //
    "Ж", "Ё", "Д", "S", "Ü",  //
    "P", "L", "A", "Y", "ß",  //
    "Ш", "Щ", "Я", "Ã", "Ç",
};
struct DemoWord {
    std::array<int, 5> cells;  // row * BOARD_SIZE + column, in tracing order
    size_t color;              // index into the palette's word colours
};
// The first path reads СЛОВО (0, 1, 2, 7, 6), the second WORDS (3, 4, 9, 8, 13). Consecutive cells
// must be neighbours in a row or a column, since BuildBoard joins them with straight bands.
constexpr std::array<DemoWord, 2> FOUND_WORDS{{{{0, 1, 2, 7, 6}, 0}, {{3, 4, 9, 8, 13}, 1}}};
// The cell of "Д". It lies on neither found word, so it can still be traced.
constexpr int HINTED_CELL = 12;
constexpr float BOARD_SIDE = 430.0f;

struct PackRow {
    const char* title;
    // A fraction from 0 to 1: 1 marks the pack as done, anything above 0 as started.
    float progress;
};
constexpr std::array<PackRow, 8> PACKS{{{"Первые шаги", 1.0f},
                                        {"Animals · Tiere", 1.0f},
                                        {"Кухня", 0.66f},
                                        {"Ocean · Oceano", 0.3f},
                                        {"Космос", 0.0f},
                                        {"Música", 0.0f},
                                        {"Jardim · Garten", 0.0f},
                                        {"Город", 0.0f}}};

// A node of `size` whose pivot and anchors both sit at `anchor` of its parent, moved by `offset`.
Node& Pinned(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    Node& node = world.CreateNode(std::move(name), &parent);
    RectTransform& transform = node.Transform();
    transform.anchorMin = anchor;
    transform.anchorMax = anchor;
    transform.pivot = anchor;
    transform.anchoredPosition = offset;
    transform.sizeDelta = size;
    return node;
}

// A node filling its parent less `inset` on each side.
Node& Filling(World& world, Node& parent, std::string name, Padding inset = {}) {
    Node& node = world.CreateNode(std::move(name), &parent);
    RectTransform& transform = node.Transform();
    transform.Stretch();
    // With stretched anchors sizeDelta is added to the parent's size, so insets go in negative,
    // and half their difference moves the centre. A bottom inset of 6 alone gives a height of -6
    // and an offset of -3, which leaves the top edge in place.
    transform.sizeDelta = {-inset.left - inset.right, -inset.top - inset.bottom};
    transform.anchoredPosition = {(inset.left - inset.right) * 0.5f, (inset.top - inset.bottom) * 0.5f};
    return node;
}

Image& Fill(Node& node, Color color, float radius) {
    Image& image = node.AddBehaviour<Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

// A face with a darker edge below it: the tactile look of cells and buttons.
Image& Raised(Node& node, Color face, Color edge, float radius, float depth) {
    Image& image = Fill(node, face, radius);
    image.edgeColor = edge;
    image.edgeDepth = depth;
    return image;
}

// A soft shadow under a card: a filled sibling drawn first, a few units lower.
void DropShadow(World& world, Node& holder, const StyleSheet& style, float radius, float drop) {
    // The opposite insets cancel in the size and add up in the offset: a drop of 4 keeps the
    // height and moves the shadow (4 + 4) / 2 = 4 units down. Call this before adding the face, or
    // the shadow would be drawn over it.
    Image& shadow = Fill(Filling(world, holder, "Shadow", {0, 0, drop, -drop}), style.palette.shadow, radius);
    shadow.raycastTarget = false;
}

Label& Text(Node& node, std::string text, Font font, Color color, TextOptions options = {}) {
    Label& label = node.AddBehaviour<Label>();
    label.text = std::move(text);
    label.font = font;
    label.color = color;
    label.options = options;
    return label;
}

// The demo's live parts, changed by its controls.
struct DemoScene {
    Node* canvas = nullptr;
    Node* background = nullptr;
    Node* column = nullptr;
    Label* caption = nullptr;
    ProgressBar* progress = nullptr;
    GroupAlpha* board = nullptr;
    // Covers the board while it is paused; the pause handler keeps it active exactly when `board`
    // is not interactable.
    Node* veil = nullptr;
    Label* volume = nullptr;
    // `cells` and `letters` run parallel to LETTERS; DemoTracer uses one index for all three.
    std::vector<Image*> cells;
    std::vector<Label*> letters;
    // Held here so that the handlers stay subscribed while the scene exists.
    std::vector<Subscription> subscriptions;
    // Must agree with the number in the caption's first text, as the next button counts on from
    // here.
    int level = 12;
};

// Traces the cells under a held pointer in the third word colour and shows their letters in the
// caption, as the board will: it reads the pointer and ray casts itself every frame.
class DemoTracer final : public Behaviour {
public:
    // Keeps references, so the dispatcher, scene and style have to last as long as frames are run.
    DemoTracer(const PointerDispatcher& dispatcher, DemoScene& scene, const StyleSheet& style)
        : dispatcher(dispatcher), scene(scene), style(style) {}

protected:
    void Update() override {
        const PrimaryPointer& pointer = dispatcher.Pointer();
        // Release is handled before the checks below, so a trace is undone even if the board was
        // taken out of play while the pointer was down.
        if (pointer.releasedThisFrame && !traced.empty()) {
            for (const size_t cell : traced) {
                Paint(cell, false);
            }
            traced.clear();
            scene.caption->text = resting;
        }
        if (!pointer.held || !GroupAlpha::AllowsInteraction(GetNode())) {
            return;
        }
        // Just the first hit counts: when something other than a cell comes first, nothing is
        // traced this frame.
        const std::vector<RaycastHit> hits = RaycastAll(GetWorld(), pointer.position);
        if (hits.empty()) {
            return;
        }
        const auto under = std::find_if(scene.cells.begin(), scene.cells.end(), [&](const Image* cell) {
            return &cell->GetNode() == hits.front().node;
        });
        // When no cell matched, this is the end index; the test below stops before IsFree or an
        // array sees it.
        const auto cell = static_cast<size_t>(under - scene.cells.begin());
        if (under == scene.cells.end() || !IsFree(cell)) {
            return;
        }
        // The first cell of a trace stores the caption, to be put back on release, and clears it
        // for the letters.
        if (traced.empty()) {
            resting = scene.caption->text;
            scene.caption->text.clear();
        }
        traced.push_back(cell);
        Paint(cell, true);
        scene.caption->text += LETTERS[cell];
    }

private:
    // Refuses cells of found words and cells already in the trace. A pointer resting on a cell
    // therefore adds its letter once, not once a frame.
    bool IsFree(size_t cell) const {
        for (const DemoWord& word : FOUND_WORDS) {
            if (std::find(word.cells.begin(), word.cells.end(), static_cast<int>(cell)) != word.cells.end()) {
                return false;
            }
        }
        return std::find(traced.begin(), traced.end(), cell) == traced.end();
    }

    // Unlit means the plain palette colours, which is right because IsFree keeps found words'
    // cells out of the trace. The outline is left alone, so the hinted cell stays marked
    // throughout.
    void Paint(size_t cell, bool lit) {
        const Palette& palette = style.palette;
        const Color color = palette.wordColors[2];
        scene.cells[cell]->color = lit ? color : palette.cellFace;
        scene.cells[cell]->edgeColor = lit ? Darken(color, 0.2f) : palette.cellEdge;
        scene.letters[cell]->color = lit ? palette.textOnColor : palette.cellText;
    }

    const PointerDispatcher& dispatcher;
    DemoScene& scene;
    const StyleSheet& style;
    std::vector<size_t> traced;
    std::string resting;
};

void BuildHeader(World& world, DemoScene& scene, Node& column, const StyleSheet& style) {
    const Palette& palette = style.palette;
    // The offset stays empty here and in the column's other sections: the column's VerticalLayout
    // places them in order of creation.
    Node& header = Pinned(world, column, "Header", {0, 0}, {}, {500, 56});
    Text(Filling(world, header, "Title"), "Glyphora", style.type.title, palette.text);

    Node& pause = Pinned(world, header, "Pause", {0, 0.5f}, {}, {44, 44});
    DropShadow(world, pause, style, 22, 3);
    Node& pauseFace = Filling(world, pause, "Face");
    Fill(pauseFace, palette.surface, 22);
    // Bars 5 wide centred at -5.5 and 5.5 cover -8 to -3 and 3 to 8, leaving a gap of 6. They are
    // no raycast targets, so a press on them reaches the face, which carries the button.
    for (const float x : {-5.5f, 5.5f}) {
        Fill(Pinned(world, pauseFace, "Bar", {0.5f, 0.5f}, {x, 0}, {5, 16}), palette.text, 2.5f)
            .raycastTarget = false;
    }
    // The pause button veils the board and takes it out of play.
    scene.subscriptions.push_back(pauseFace.AddBehaviour<Button>().onClick.Subscribe([&scene] {
        // `scene.board` and `scene.veil` are still null when this handler is made. It captures the
        // scene and reads them at the click, after BuildBoard has set them. The button sits in the
        // header, outside the board's group, so it still works to resume.
        scene.board->interactable = !scene.board->interactable;
        scene.veil->SetActive(!scene.board->interactable);
    }));

    Node& coins = Pinned(world, header, "Coins", {1, 0.5f}, {}, {118, 42});
    DropShadow(world, coins, style, 21, 3);
    Fill(Filling(world, coins, "Face"), palette.surface, 21);
    Node& coin = Pinned(world, coins, "Coin", {0, 0.5f}, {8, 0}, {26, 26});
    Fill(coin, palette.coinDeep, 13);
    // An inset of 3 turns the 26 unit coin into a 20 unit disc; the radii 13 and 10 are half of
    // each, so both are round.
    Fill(Filling(world, coin, "Shine", {3, 3, 3, 3}), palette.coin, 10);
    // The left inset of 34 starts the text where the coin ends: 8 + 26.
    Text(Filling(world, coins, "Amount", {34, 10, 0, 0}), "1 250", Font{FontWeight::ExtraBold, 20},
         palette.text);

    scene.caption = &Text(Pinned(world, column, "Caption", {0, 0}, {}, {500, 20}),
                          "Pack 3 · Уровень 12 из 40", style.type.caption, palette.textMuted);
    Node& bar = Pinned(world, column, "Progress", {0, 0}, {}, {280, 10});
    scene.progress = &bar.AddBehaviour<ProgressBar>();
    scene.progress->trackColor = palette.surfaceSunken;
    scene.progress->fillColor = palette.success;
    scene.progress->SetValue(0.4f);
}

// Cells of the found words take their word's colour; the path between consecutive cells shows in the
// gaps, drawn behind the cells.
void BuildBoard(World& world, DemoScene& scene, Node& column, const PointerDispatcher& dispatcher,
                const StyleSheet& style) {
    const Palette& palette = style.palette;
    // The order of the children below is the drawing order: shadow, well, paths, grid, veil.
    // Moving the paths after the grid would put the bands over the letters.
    Node& well = Pinned(world, column, "Board", {0, 0}, {}, {BOARD_SIDE, BOARD_SIDE});
    scene.board = &well.AddBehaviour<GroupAlpha>();
    DropShadow(world, well, style, style.radii.panel, 4);
    Fill(Filling(world, well, "Well"), palette.surfaceSunken, style.radii.panel);
    Node& paths = Filling(world, well, "Paths");
    Node& gridNode = Filling(world, well, "Grid");
    GridLayout& grid = gridNode.AddBehaviour<GridLayout>();
    // Solves side - 2 * margin = 5 cells + 4 gaps, with the gap a fraction of a cell. With a
    // margin of 16 and a fraction of 0.1, for example, 398 / 5.4 gives cells of about 73.7 and
    // gaps of 7.4, which fill the 398 again.
    const float cell =
        (BOARD_SIDE - 2 * style.spacing.m) / (BOARD_SIZE + (BOARD_SIZE - 1) * style.spacing.cellGap);
    const float gap = cell * style.spacing.cellGap;
    const float depth = cell * style.spacing.edgeDepth;
    grid.cellSize = {cell, cell};
    grid.spacing = {gap, gap};
    grid.columnCount = BOARD_SIZE;
    grid.childAlignment = ChildAlignment::MiddleCenter;

    // An empty entry means the cell belongs to no found word and takes the neutral colours.
    std::array<std::optional<Color>, LETTERS.size()> colors{};
    for (const DemoWord& word : FOUND_WORDS) {
        for (const int index : word.cells) {
            colors[static_cast<size_t>(index)] = palette.wordColors[word.color];
        }
    }
    const Font letterFont{style.type.cellLetterWeight, cell * style.type.cellLetterScale};
    // Scales the corner with the cell; a cell of 84 units gets the style's radius unchanged.
    const float radius = style.radii.cell * cell / 84.0f;
    for (size_t index = 0; index < LETTERS.size(); ++index) {
        Node& node = world.CreateNode("Cell", &gridNode);
        const std::optional<Color> color = colors[index];
        Image& face = Raised(node, color.value_or(palette.cellFace),
                             color ? Darken(*color, 0.2f) : palette.cellEdge, radius, depth);
        if (static_cast<int>(index) == HINTED_CELL) {
            face.outlineColor = palette.accent;
            face.outlineThickness = 3;
        }
        // Pushed in the order of LETTERS, which is also the order of the grid's children. The
        // paths below look cells up by child index, so nothing else may be added to `gridNode`
        // before or between the cells.
        scene.cells.push_back(&face);
        // The bottom inset keeps the letter centred on the face, above the darker edge.
        scene.letters.push_back(&Text(Filling(world, node, "Letter", {0, 0, 0, depth}), LETTERS[index],
                                      letterFont, color ? palette.textOnColor : palette.cellText));
    }
    // Attached to the grid so that the tracer's interaction check starts inside the board's group
    // and obeys the pause button.
    gridNode.AddBehaviour<DemoTracer>(dispatcher, scene, style);
    // Created after the grid so that it covers the cells.
    scene.veil = &Filling(world, well, "Veil");
    Fill(*scene.veil, palette.surfaceSunken.WithAlpha(0.9f), style.radii.panel);
    Node& badge = Pinned(world, *scene.veil, "Badge", {0.5f, 0.5f}, {}, {220, 56});
    DropShadow(world, badge, style, 28, 3);
    Fill(Filling(world, badge, "Face"), palette.surface, 28);
    Text(Filling(world, badge, "Caption"), "Пауза · Pause", style.type.heading, palette.text);
    scene.veil->SetActive(false);

    // The paths need the cells' places: lay the board out once now.
    scene.canvas->GetBehaviour<Canvas>()->RebuildLayout();
    // Narrower than a cell, so the band shows as a bridge in the gap. The positions are worked out
    // once, which is enough because the board's size is fixed and a resize moves the column as a
    // whole.
    const float band = cell * 0.42f;
    const Rect origin = gridNode.LocalRect();  // the paths' rectangle too
    for (const DemoWord& word : FOUND_WORDS) {
        const Color color = Darken(palette.wordColors[word.color], 0.12f);
        for (size_t i = 1; i < word.cells.size(); ++i) {
            const Rect a = gridNode.Child(static_cast<size_t>(word.cells[i - 1])).LocalRect();
            const Rect b = gridNode.Child(static_cast<size_t>(word.cells[i])).LocalRect();
            const Vec2 from = a.Center();
            const Vec2 to = b.Center();
            // The band runs from centre to centre, and its ends vanish under the cells. With cells
            // of 80 and gaps of 8 it is 88 long and 33.6 thick, of which 8 units show. Both cases
            // move it up by half the edge depth, to line up with the faces instead of the full
            // cells. Taking the minimum makes the tracing direction irrelevant: 7 to 6 runs
            // leftwards and still gets a positive width.
            const Rect joint = from.y == to.y
                                   ? Rect{std::min(from.x, to.x), from.y - depth * 0.5f - band * 0.5f,
                                          std::abs(to.x - from.x), band}
                                   : Rect{from.x - band * 0.5f, std::min(from.y, to.y) - depth * 0.5f, band,
                                          std::abs(to.y - from.y)};
            // Subtracting the grid's corner gives an offset from the corner of `paths`, which
            // fills the same parent and so has the same rectangle.
            Node& path = Pinned(world, paths, "Path", {0, 0}, {joint.x - origin.x, joint.y - origin.y},
                                {joint.width, joint.height});
            Fill(path, color, 0).raycastTarget = false;
        }
    }
}

void BuildControls(World& world, DemoScene& scene, Node& column, const StyleSheet& style) {
    const Palette& palette = style.palette;
    Node& row = Pinned(world, column, "Volume", {0, 0}, {}, {BOARD_SIDE, 40});
    HorizontalLayout& line = row.AddBehaviour<HorizontalLayout>();
    line.spacing = style.spacing.m;
    line.childAlignment = ChildAlignment::MiddleLeft;
    Text(Pinned(world, row, "Name", {0, 0}, {}, {96, 40}), "Музыка", style.type.body, palette.text,
         {HorizontalAlign::Left, VerticalAlign::Middle, false});
    // The width is what remains of the row after the 96 unit name, the 64 unit value and the two
    // gaps between the three children. Change those sizes together.
    Slider& slider = Pinned(world, row, "Slider", {0, 0}, {}, {BOARD_SIDE - 96 - 64 - 2 * line.spacing, 32})
                         .AddBehaviour<Slider>();
    slider.trackColor = palette.surfaceSunken;
    slider.fillColor = palette.accent;
    slider.knobColor = palette.surface;
    slider.knobEdgeColor = palette.cellEdge;
    // Set without notifying, as the handler is added further down; the value text therefore starts
    // with a matching "70%" of its own.
    slider.SetValueWithoutNotify(0.7f);
    scene.volume = &Text(Pinned(world, row, "Value", {0, 0}, {}, {64, 40}), "70%", style.type.body,
                         palette.textMuted, {HorizontalAlign::Right, VerticalAlign::Middle, false});
    scene.subscriptions.push_back(slider.onValueChanged.Subscribe([&scene](float value) {
        // Adding 0.5 before the cast rounds to the nearest percent: 0.456 gives 46.1 and shows
        // 46%.
        scene.volume->text = std::to_string(static_cast<int>(value * 100.0f + 0.5f)) + "%";
    }));

    const float depth = 6.0f;
    Node& next = Pinned(world, column, "Next", {0, 0}, {}, {320, style.spacing.buttonHeight + 4});
    Raised(next, palette.primary, palette.primaryDeep, 100, depth);
    Text(Filling(world, next, "Caption", {0, 0, 0, depth}), "Próximo nível", style.type.button,
         palette.textOnColor);
    // Each press moves the demo one level on.
    scene.subscriptions.push_back(next.AddBehaviour<Button>().onClick.Subscribe([&scene] {
        ++scene.level;
        // Writes the whole caption again, so the wording has to match the first text set in
        // BuildHeader.
        scene.caption->text = "Pack 3 · Уровень " + std::to_string(scene.level) + " из 40";
        // Starting from 0.4, six presses fill the bar and the seventh starts again at 0.1. The
        // margin in 1.0001 absorbs float error: repeated steps of 0.1 can land slightly above 1,
        // and the full bar would otherwise be skipped.
        const float progress = scene.progress->Value() + 0.1f;
        scene.progress->SetValue(progress > 1.0001f ? 0.1f : progress);
    }));
}

void BuildPackList(World& world, Node& column, float height, const StyleSheet& style) {
    const Palette& palette = style.palette;
    Node& card = Pinned(world, column, "Packs", {0, 0}, {}, {BOARD_SIDE, height});
    DropShadow(world, card, style, style.radii.tile, 4);
    Fill(Filling(world, card, "Face"), palette.surface, style.radii.tile);
    // The insets at top and bottom keep scrolled rows away from the card's rounded ends, since the
    // mask clips to this node.
    Node& viewport = Filling(world, card, "List", {0, 0, 6, 6});
    Fill(viewport, Color{0, 0, 0, 0}, 0);  // catches presses between the rows
    viewport.AddBehaviour<RectMask>();
    ScrollView& list = viewport.AddBehaviour<ScrollView>();
    // Starts with no height; fitToChildren makes it grow to its rows. Eight rows of 58 come to 464
    // units against 210 visible ones (222 less two insets of 6), so the list has something to
    // scroll.
    Node& content = Pinned(world, viewport, "Content", {0.5f, 0}, {}, {BOARD_SIDE, 0});
    VerticalLayout& rows = content.AddBehaviour<VerticalLayout>();
    rows.fitToChildren = true;
    rows.controlChildWidth = true;
    list.content = content;

    const float rowHeight = 58.0f;
    for (size_t i = 0; i < PACKS.size(); ++i) {
        const PackRow& pack = PACKS[i];
        const bool done = pack.progress >= 1.0f;
        // The width of 0 is a placeholder: controlChildWidth lets the layout set it.
        Node& row = Pinned(world, content, "Pack", {0, 0}, {}, {0, rowHeight});
        Node& badge = Pinned(world, row, "Number", {0, 0.5f}, {style.spacing.m, 0}, {36, 36});
        // Three states: done, started and untouched. The digits use the light text for the first
        // two, where the badge is coloured.
        Fill(badge, done ? palette.success : (pack.progress > 0 ? palette.primary : palette.surfaceSunken),
             18);
        Text(Filling(world, badge, "Digits"), std::to_string(i + 1), Font{FontWeight::ExtraBold, 17},
             pack.progress > 0 ? palette.textOnColor : palette.textMuted);
        Text(Pinned(world, row, "Title", {0, 0}, {68, 9}, {240, 24}), pack.title, style.type.body,
             palette.text, {HorizontalAlign::Left, VerticalAlign::Middle, false});
        ProgressBar& bar =
            Pinned(world, row, "Progress", {0, 0}, {68, 38}, {200, 6}).AddBehaviour<ProgressBar>();
        bar.trackColor = palette.surfaceSunken;
        bar.fillColor = done ? palette.success : palette.primary;
        bar.SetValue(pack.progress);
        // The cast drops the fraction, which is enough for the values in PACKS: 0.66 shows 66% and
        // 0.3 shows 30%.
        Text(Pinned(world, row, "Percent", {1, 0.5f}, {-style.spacing.l, 0}, {80, 24}),
             std::to_string(static_cast<int>(pack.progress * 100.0f)) + "%", style.type.caption,
             palette.textMuted, {HorizontalAlign::Right, VerticalAlign::Middle, false});
        // The rule separates neighbours, so the last row goes without one.
        if (i + 1 < PACKS.size()) {
            Fill(Pinned(world, row, "Rule", {0.5f, 1}, {}, {BOARD_SIDE - 2 * style.spacing.m, 1}),
                 palette.surfaceSunken, 0)
                .raycastTarget = false;
        }
    }
}

// The demo screen as the game's screens will be made: widgets on nodes under one canvas.
void BuildScene(World& world, DemoScene& scene, SpriteId background, const PointerDispatcher& dispatcher,
                const StyleSheet& style) {
    scene.canvas = &world.CreateNode("Canvas");
    scene.canvas->AddBehaviour<Canvas>();
    // Made before the column so that it is drawn beneath it. It has no size until FitToLayout
    // gives it the window's rectangle.
    scene.background = &Pinned(world, *scene.canvas, "Background", {0, 0}, {}, {});
    Image& gradient = scene.background->AddBehaviour<Image>();
    gradient.sprite = background;
    gradient.raycastTarget = false;

    scene.column = &Pinned(world, *scene.canvas, "Column", {0, 0}, {}, LayoutScaler::REFERENCE_SIZE);
    VerticalLayout& stack = scene.column->AddBehaviour<VerticalLayout>();
    stack.childAlignment = ChildAlignment::UpperCenter;
    stack.spacing = 14.0f;
    stack.padding = {0, 0, 18, 0};
    // The order of these calls is the order of the sections from top to bottom. The header also
    // has to come before the controls, whose next button uses the caption and progress bar made
    // there.
    BuildHeader(world, scene, *scene.column, style);
    BuildBoard(world, scene, *scene.column, dispatcher, style);
    BuildControls(world, scene, *scene.column, style);
    BuildPackList(world, *scene.column, 222.0f, style);
}

// Keeps the canvas on the layout's canvas, the background over the whole window and the column on the
// reference rectangle.
void FitToLayout(World& world, DemoScene& scene, const LayoutScaler& layout) {
    world.SetCanvasRect(layout.CanvasRect());
    const auto place = [](Node& node, const Rect& rect) {
        // Both nodes are pinned with anchors and pivot at {0, 0}, so a rectangle's corner and size
        // can be copied straight into the transform.
        node.Transform().anchoredPosition = {rect.x, rect.y};
        node.Transform().sizeDelta = {rect.width, rect.height};
    };
    place(*scene.background, layout.WindowRect());
    place(*scene.column, layout.ContentRect());
}

SpriteId MakeBackground(Renderer& renderer, const Palette& palette) {
    // One pixel wide is enough, as the colour changes just from top to bottom and the image is
    // stretched over the window. Dividing by 255 makes row 0 the pure first colour and row 255 the
    // pure second.
    PixelBuffer gradient(1, 256);
    for (int32_t y = 0; y < gradient.height; ++y) {
        gradient.At(0, y) = Mix(palette.background, palette.backgroundDeep, static_cast<float>(y) / 255.0f);
    }
    return renderer.CreateSprite("demo.background", gradient);
}

std::pair<int, int> ParseSize(const std::string& text) {
    // Splits at the first `x`: "540x960" has it at index 3, giving 540 and 960. Both limits are
    // inclusive and apply to each side separately.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        throw CliError("--size must look like 540x960");
    }
    const int width = CliArguments::ParseInt32(text.substr(0, cross), "width");
    const int height = CliArguments::ParseInt32(text.substr(cross + 1), "height");
    if (width < 64 || height < 64 || width > 8192 || height > 8192) {
        throw CliError("--size must be between 64x64 and 8192x8192");
    }
    return {width, height};
}

// Frames drawn before a screenshot is taken: the first lays the screen out, the next ones show it settled.
constexpr uint64_t SCREENSHOT_FRAME = 3;

}  // namespace

int RunEngineDemoCommand(CliArguments& arguments, std::ostream& out) {
    // The options are taken out first, so that what is left can be checked for stray positionals.
    const std::optional<std::string> screenshot = arguments.TakeOption("--screenshot");
    const std::optional<std::string> size = arguments.TakeOption("--size");
    if (!arguments.Positionals().empty()) {
        throw CliError("expected no positional arguments");
    }
    WindowOptions options;
    if (size) {
        std::tie(options.width, options.height) = ParseSize(*size);
    }
    // A missing folder becomes an empty path, so one test covers both cases.
    const std::filesystem::path assets = FindAssetsRoot().value_or(std::filesystem::path());
    if (assets.empty()) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }

    // Sets just the window part; the banner room stays 0 and the layout follows resizes. The
    // window comes before the engine and the scene because the dispatcher needs its input frame
    // and the background sprite its renderer.
    DemoWindow demo(assets, {options});
    const StyleSheet style;
    SystemClock clock;
    Engine engine(clock);
    World& world = engine.GetWorld();
    PointerDispatcher dispatcher(engine, demo.Frame());
    DemoScene scene;
    BuildScene(world, scene, MakeBackground(demo.Renderer(), style.palette), dispatcher, style);
    // The resize callback runs on resize events alone, so the first fit is made by hand.
    FitToLayout(world, scene, demo.Layout());

    demo.OnBack([&demo] { demo.Quit(); });
    // Setting this callback replaces DemoWindow's own canvas update, which is why FitToLayout sets
    // the canvas rectangle itself.
    demo.OnResize([&] { FitToLayout(world, scene, demo.Layout()); });
    // Without a screenshot there is no end frame, and the demo runs until the window is closed or
    // Back is pressed.
    if (screenshot) {
        demo.EndAt(SCREENSHOT_FRAME, screenshot);
    }
    const bool saved = demo.Run(engine, style.palette.background);

    // Read after the run, so the report gives the size the window ended with, not the one asked
    // for.
    const Vec2 pixels = demo.Window().PixelSize();
    return PrintDemoReport({{"renderer", demo.Window().RendererName()}, {"pixels", {pixels.x, pixels.y}}},
                           screenshot, saved, out);
}

}  // namespace glyphora::cli
