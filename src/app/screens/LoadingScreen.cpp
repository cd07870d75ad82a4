/*
 * Registers a template whose callback assembles the loading screen on a node instance: backdrop,
 * title tiles, letter ring, then bar. One LoadingProgress ties the parts together: BuildRing
 * creates it and sets its percentage label, BuildBar gives it the bar, and the callback hands it
 * to the LoadingCustomizer, so these steps must keep their order. The hop and the ring's turn are
 * animator controllers built in code; the hop waits for the trigger of SplashSequenceAnimation,
 * while the turn loops without one.
 */
#include "app/screens/LoadingScreen.h"

#include <array>
#include <memory>
#include <string>

#include "app/loading/LoadingScene.h"
#include "app/loading/SplashSequenceAnimation.h"
#include "app/loading/WordCircle.h"
#include "app/screens/LoadingProgress.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/node/Node.h"
#include "engine/node/TemplateRegistry.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/views/ViewRegistry.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

// One string per tile. The count sets the row's width, and each letter becomes part of its tile's
// node name, so distinct letters give distinct names.
constexpr std::array<const char*, 8> TITLE{"G", "L", "Y", "P", "H", "O", "R", "A"};
constexpr float TILE = 54.0f;
constexpr float TILE_GAP = 6.0f;
constexpr float RING_SIDE = 250.0f;
constexpr int RING_LETTERS = 12;

// A hop with a little squash: the title tile's answer to the splash trigger.
std::shared_ptr<const AnimatorController> TileHop() {
    AnimatorControllerBuilder builder;
    builder.State("Idle");
    // y grows downwards, so the tile rises 18 units by 0.16 s. It swells to 1.08 at the top,
    // flattens to 1.05 by 0.94 at 0.32 s, and is back at offset 0 and scale 1 at 0.42 s. The last
    // keys match the first, so leaving the state causes no jump.
    builder.State("Hop")
        .Length(0.42)
        .PositionOffset({{0.0, {0, 0}}, {0.16, {0, -18}, Ease::OutQuad}, {0.42, {0, 0}, Ease::InOutQuad}})
        .Scale(
            {{0.0, {1, 1}}, {0.16, {1.08f, 1.08f}, Ease::OutQuad}, {0.32, {1.05f, 0.94f}}, {0.42, {1, 1}}});
    // The trigger name comes from SplashSequenceAnimation itself, so the two cannot drift apart.
    builder.Transition("Idle", "Hop").OnTrigger(std::string(SplashSequenceAnimation::TRIGGER));
    builder.Transition("Hop", "Idle").AtEnd();
    return builder.Build();
}

// One slow turn every eight seconds, for ever.
std::shared_ptr<const AnimatorController> RingTurn() {
    AnimatorControllerBuilder builder;
    // -360 degrees looks the same as 0, so the loop restarts without a visible jump; the speed is
    // 360 / 8 = 45 degrees per second.
    builder.State("Turn").Length(8.0).Loop().RotationZ({{0.0, 0.0f}, {8.0, -360.0f}});
    return builder.Build();
}

// Soft round shapes behind everything, so the cream paper is not flat.
void Decorate(Node& canvas, const Palette& palette) {
    struct Blob {
        Vec2 anchor;
        Vec2 offset;
        float side;
        Color color;
    };
    // One shape for each corner of the canvas, the anchor being a fraction of its width and
    // height.
    const std::array<Blob, 4> blobs{{{{0, 0}, {-90, -70}, 320, palette.primary.WithAlpha(0.10f)},
                                     {{1, 0}, {110, 120}, 260, palette.accent.WithAlpha(0.10f)},
                                     {{0, 1}, {-60, 90}, 280, palette.coin.WithAlpha(0.14f)},
                                     {{1, 1}, {80, 40}, 340, palette.primary.WithAlpha(0.08f)}}};
    for (const Blob& blob : blobs) {
        Node& node = PinnedNode(canvas, "Blob", blob.anchor, blob.offset, {blob.side, blob.side});
        // A corner radius of half the side turns the square into a circle, 160 for the side of
        // 320. Being decoration, it must not catch the pointer.
        AddFill(node, blob.color, blob.side * 0.5f).raycastTarget = false;
    }
}

void BuildTitle(Node& canvas, const StyleSheet& style) {
    // Eight tiles and the seven gaps between them: 8 * 54 + 7 * 6 = 474.
    const float width = TITLE.size() * TILE + (TITLE.size() - 1) * TILE_GAP;
    Node& row = PinnedNode(canvas, "Title", {0.5f, 0.22f}, {}, {width, TILE + 8});
    row.AddBehaviour<SplashSequenceAnimation>();
    // Built once outside the loop and shared; each tile still has an Animator of its own, so the
    // tiles can hop at different times.
    const std::shared_ptr<const AnimatorController> hop = TileHop();
    for (std::size_t i = 0; i < TITLE.size(); ++i) {
        // A step of 60 units from the row's left edge: the first tile starts at 0 and the last at
        // 420, ending at 474, the row's full width.
        const float x = static_cast<float>(i) * (TILE + TILE_GAP);
        Node& tile = PinnedNode(row, std::string("Tile") + TITLE[i], {0, 0.5f}, {x, 0}, {TILE, TILE + 6});
        Image& face = AddFill(tile, style.palette.cellFace, style.radii.cell);
        face.edgeColor = style.palette.cellEdge;
        face.edgeDepth = 6.0f;
        face.raycastTarget = false;
        Node& letter = FillingNode(tile, "Letter");
        // Takes the six units of edge depth off the bottom of the letter's area: 6 less height,
        // moved up by half of that, centres the letter on the face and not on the whole tile.
        letter.Transform().sizeDelta = {0, -6};
        letter.Transform().anchoredPosition = {0, -3};
        // The remainder reuses colours when there are more letters than colours; the palette needs
        // at least one.
        const Color color = style.palette.wordColors[i % style.palette.wordColors.size()];
        AddText(letter, TITLE[i], Font{FontWeight::ExtraBold, 32.0f}, color);
        tile.AddBehaviour<Animator>(hop);
    }
    Node& tagline = PinnedNode(canvas, "Tagline", {0.5f, 0.22f}, {0, 62}, {440, 30});
    AddText(tagline, "WORD  PUZZLE", Font{FontWeight::Bold, 16.0f}, style.palette.textMuted);
}

// Returns the progress with its label set but its bar still unset; BuildBar sets that.
LoadingProgress& BuildRing(Node& canvas, const StyleSheet& style) {
    Node& holder = PinnedNode(canvas, "Circle", {0.5f, 0.52f}, {}, {RING_SIDE, RING_SIDE});
    Node& disc = FillingNode(holder, "Disc");
    // Insets the disc by 32 units on each side, 250 - 64 = 186 across, which leaves a band for the
    // letters around it.
    disc.Transform().sizeDelta = {-64, -64};
    AddFill(disc, style.palette.surface, RING_SIDE).raycastTarget = false;
    Node& well = FillingNode(holder, "Ring");
    // The fill is fully transparent, so just the outline shows and the disc stays visible.
    Image& outline = AddFill(well, style.palette.surface.WithAlpha(0.0f), RING_SIDE);
    outline.outlineThickness = 3.0f;
    outline.outlineColor = style.palette.primary.WithAlpha(0.18f);
    outline.raycastTarget = false;

    // The turning animator sits on this node alone. The disc, percentage and caption are its
    // siblings under the holder, so they stay upright while the letters go round.
    Node& ring = FillingNode(holder, "Letters");
    ring.AddBehaviour<Animator>(RingTurn());
    WordCircle& circle = ring.AddBehaviour<WordCircle>();
    for (int i = 0; i < RING_LETTERS; ++i) {
        // Each letter node is as large as the ring and holds its text at the top middle, so
        // turning the node about its centre carries the text along the circle.
        Node& letter = FillingNode(ring, "Letter" + std::to_string(i));
        Node& text = PinnedNode(letter, "Text", {0.5f, 0}, {0, 2}, {30, 30});
        const Color color =
            style.palette.wordColors[static_cast<std::size_t>(i) % style.palette.wordColors.size()];
        // The text starts empty; the label is handed to WordCircle together with the node that
        // carries it.
        circle.letters.push_back({letter, AddText(text, "", Font{FontWeight::ExtraBold, 24.0f}, color)});
    }

    Node& percent = PinnedNode(holder, "Percent", {0.5f, 0.5f}, {0, -6}, {160, 60});
    LoadingProgress& progress = holder.AddBehaviour<LoadingProgress>();
    progress.percent = AddText(percent, "0%", Font{FontWeight::ExtraBold, 44.0f}, style.palette.text);
    Node& caption = PinnedNode(holder, "Caption", {0.5f, 0.5f}, {0, 32}, {160, 24});
    AddText(caption, Translate("Labels/Loading"), style.type.caption, style.palette.textMuted);
    return progress;
}

// Completes the progress from BuildRing. The shadow has the bar's size and lies 3 units lower; its
// radius of 11, half the height, rounds the ends fully.
void BuildBar(Node& canvas, const StyleSheet& style, LoadingProgress& progress) {
    Node& shadow = PinnedNode(canvas, "BarShadow", {0.5f, 0.8f}, {0, 3}, {380, 22});
    AddFill(shadow, style.palette.shadow, 11).raycastTarget = false;
    Node& node = PinnedNode(canvas, "Bar", {0.5f, 0.8f}, {}, {380, 22});
    ProgressBar& bar = node.AddBehaviour<ProgressBar>();
    bar.trackColor = style.palette.surface;
    bar.fillColor = style.palette.primary;
    bar.raycastTarget = false;
    progress.bar = bar;
}

}  // namespace

void RegisterLoadingScreenTemplate(TemplateRegistry& templates, std::string_view name,
                                   LoadingCustomizerBackends backends) {
    // The callback outlives this call, so it owns a string copy of the name; the view passed in
    // may be gone by the time a screen is made.
    templates.Register(std::string(name), [backends, screenName = std::string(name)](Node& instance) {
        const StyleSheet style;
        instance.AddBehaviour<Canvas>();
        AddFill(FillingNode(instance, "Background"), style.palette.background, 0);
        Node& lower = FillingNode(instance, "BackgroundDeep");
        // Moving the upper anchor to half the height limits this layer to the lower half of the
        // screen.
        lower.Transform().anchorMin = {0, 0.5f};
        AddFill(lower, style.palette.backgroundDeep.WithAlpha(0.6f), 0).raycastTarget = false;
        Decorate(instance, style.palette);
        BuildTitle(instance, style);
        LoadingProgress& progress = BuildRing(instance, style);
        BuildBar(instance, style, progress);
        LoadingCustomizer& customizer = instance.AddBehaviour<LoadingCustomizer>(backends);
        customizer.progressView = progress;
        // A screen of its own, so its showing is reported and can be waited for like any other.
        if (ViewRegistry* views = DialogHost::Views()) {
            // The registry is looked up when a screen is made, not when the template is
            // registered, so it must be installed by then for the screen to become a view.
            views->Add(instance, std::string(LoadingScene::VIEW_CATEGORY), std::string(screenName));
        }
    });
}

}  // namespace glyphora
