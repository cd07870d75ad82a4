/*
 * Builds small node trees, runs a frame and inspects the recorded draw commands: their rectangles,
 * sizes, clips and order. The canvas tests cover tilt, scale, drawing layers and masks; the others
 * cover how a label picks its type size and how a progress bar draws its fill. Tables carry inputs
 * with the geometry worked out by hand, so a change to the measuring or transform rules means
 * recomputing them. Commands are read back by kind, and their count is asserted before they are
 * indexed.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestSupport.h"

namespace glyphora {
namespace {

// A tilt of r degrees multiplies height by |cos r| and leaves width alone, while a parent's scale
// multiplies both.
struct TiltCase {
    const char* what;
    float rotationX;
    Vec2 pivot;
    float parentScale;
    std::optional<Rect> expected;  // none: nothing drawn
    // Equals parentScale · |cos rotationX|, the vertical factor: 1.5 · 0.5 = 0.75 in the last
    // case, although the width there grows by 1.5.
    float unit;                    // what radii, outlines and type are multiplied by
};

TEST(CanvasDraw, ATiltAboutTheHorizontalAxisSquashesTheNodeAndWhatItHolds) {
    const TiltCase cases[] = {
        {"flat", 0, {0.5f, 0.5f}, 1, Rect{100, 100, 200, 100}, 1},
        {"tilted 60 degrees about its middle", 60, {0.5f, 0.5f}, 1, Rect{100, 125, 200, 50}, 0.5f},
        {"tilted 60 degrees about its top edge", 60, {0.5f, 0.0f}, 1, Rect{100, 100, 200, 50}, 0.5f},
        {"tilted past upright: seen from behind", 120, {0.5f, 0.5f}, 1, Rect{100, 125, 200, 50}, 0.5f},
        {"edge on", 90, {0.5f, 0.5f}, 1, std::nullopt, 0},
        {"tilted inside a parent grown by half", 60, {0.5f, 0.5f}, 1.5f, Rect{50, 112.5f, 300, 75}, 0.75f},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::UiRig rig;
        // The holder's centre is the card's, (200, 150), so growing it keeps the card centred there.
        Node& holder = rig.AddNode("Holder", {100, 100, 200, 100});
        holder.Transform().scale = {c.parentScale, c.parentScale};
        Node& card = rig.AddNode("Card", {0, 0, 200, 100}, &holder);
        card.Transform().pivot = c.pivot;
        // Places the pivot where it falls on the untilted card, for example (100, 0) for the top
        // edge. Changing the pivot alone would shift the card and spoil the expected rectangles.
        card.Transform().anchoredPosition = {200 * c.pivot.x, 100 * c.pivot.y};
        card.Transform().rotationX = c.rotationX;
        Image& face = card.AddBehaviour<Image>();
        face.cornerRadius = 20;
        face.outlineThickness = 4;
        Node& caption = rig.world.CreateNode("Caption", &card);
        // The caption fills the card, so its text must come out in the same rectangle as the face.
        caption.Transform().Stretch();
        Label& label = caption.AddBehaviour<Label>();
        label.text = "Уровень";
        label.font.size = 30;

        rig.Frame();
        const auto fills = rig.Drawn(DrawKind::FillRoundedRect);
        const auto outlines = rig.Drawn(DrawKind::StrokeRoundedRect);
        const auto texts = rig.Drawn(DrawKind::Text);
        // Edge on, the height is zero and there is no command to measure, so the case ends before
        // the indexing below.
        if (!c.expected) {
            EXPECT_TRUE(fills.empty());
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(fills.size(), 1u);
        ASSERT_EQ(outlines.size(), 1u);
        ASSERT_EQ(texts.size(), 1u);
        test::ExpectRect(fills[0].rect, *c.expected);
        // With the unit at 0.75, a radius of 20 becomes 15, an outline of 4 becomes 3 and type of
        // 30 becomes 22.5.
        EXPECT_NEAR(fills[0].radius, 20 * c.unit, 1e-3f);
        EXPECT_NEAR(outlines[0].thickness, 4 * c.unit, 1e-3f);
        test::ExpectRect(texts[0].rect, *c.expected);
        EXPECT_NEAR(texts[0].font.size, 30 * c.unit, 1e-3f);
    }
}

TEST(CanvasDraw, DrawsInTreeOrderWithLiftedLayersLastAndMasksClipping) {
    test::UiRig rig;
    rig.AddImage("A", {0, 0, 10, 10});
    Image& b = rig.AddImage("B", {20, 0, 10, 10});
    Node& lifted = rig.AddImage("B1", {0, 20, 10, 10}, &b.GetNode()).GetNode();
    // Without the layer B1 would be drawn straight after its parent B; lifted, it comes after D,
    // although D is later in the tree.
    lifted.SetDrawLayer(2);
    Image& window = rig.AddImage("C", {40, 0, 50, 50});
    window.GetNode().AddBehaviour<RectMask>();
    rig.AddImage("C1", {-10, 10, 100, 20}, &window.GetNode());
    // Three ways of not being drawn: inactive node, disabled behaviour, zero alpha. Any of them
    // slipping through would add a second corner at (0, 0) and fail the comparison.
    rig.AddImage("Off", {0, 0, 10, 10}).GetNode().SetActive(false);
    rig.AddImage("Disabled", {0, 0, 10, 10}).SetEnabled(false);
    rig.AddImage("Clear", {0, 0, 10, 10}).GetNode().Transform().alpha = 0.0f;
    rig.AddImage("D", {100, 0, 10, 10});

    rig.Frame();
    const auto fills = rig.Drawn(DrawKind::FillRect);
    std::vector<Vec2> corners;
    // The drawn nodes have distinct corners, so a corner is enough to tell which node a command
    // belongs to.
    for (const DrawCommand& fill : fills) {
        corners.push_back({fill.rect.x, fill.rect.y});
    }
    // A, B, C, C1 (clipped to C), D, then B1 from its layer.
    const std::vector<Vec2> expected{{0, 0}, {20, 0}, {40, 0}, {30, 10}, {100, 0}, {20, 20}};
    EXPECT_EQ(corners, expected);
    ASSERT_EQ(fills.size(), expected.size());
    EXPECT_EQ(fills[2].clip, (Rect{40, 0, 50, 50}));
    // C1 keeps its whole rectangle, starting at x = 30 outside the window; the cut is carried by
    // the clip beside it and not by a smaller rectangle.
    EXPECT_EQ(fills[3].clip, (Rect{40, 0, 50, 50}));
    // The clip ends with the masked subtree, so D, a sibling drawn after it, has none.
    EXPECT_EQ(fills[4].clip, std::nullopt);
    EXPECT_EQ(fills[5].clip, std::nullopt);
}

struct FitCase {
    const char* what;
    std::string text;
    Vec2 box;
    bool wrap;
    float expectedSize;
    std::size_t expectedLines;
};

TEST(Label, ShrinksItsTypeToFitWhenAskedCountingLettersNotBytes) {
    // The headless measurer advances every code point by half the type size; lines are 1.25 sizes tall.
    const FitCase cases[] = {
        {"a line too wide at 20", "ABCDEFGHIJ", {60, 40}, false, 12, 1},
        {"six Cyrillic letters (twelve bytes) that fit", "ПРИВЕТ", {60, 40}, false, 20, 1},
        {"three lines at 20, two at 16", "AB CD EF", {40, 60}, true, 16, 2},
        {"nothing fits: the smallest size", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {20, 20}, false, 8, 1},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::UiRig rig;
        Label& label = rig.AddNode("Label", {10, 10, c.box.x, c.box.y}).AddBehaviour<Label>();
        label.text = c.text;
        label.font.size = 20;
        label.options.wrap = c.wrap;
        label.autoSize = true;
        rig.Frame();
        const auto texts = rig.Drawn(DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0].font.size, c.expectedSize, 0.06f);
        // The fitted size may fall slightly short of the exact answer but must not exceed it, or
        // the text would overflow its box.
        EXPECT_LE(texts[0].font.size, c.expectedSize);
        EXPECT_EQ(texts[0].lines.size(), c.expectedLines);

        // Fitting must leave the label's own font size alone: with it off, the next frame draws at
        // 20 again.
        label.autoSize = false;
        rig.Frame();
        EXPECT_FLOAT_EQ(rig.Drawn(DrawKind::Text).at(0).font.size, 20.0f);
    }
}

TEST(ProgressBar, FillsItsTrackFromTheLeftByItsValue) {
    test::UiRig rig;
    ProgressBar& bar = rig.AddNode("Bar", {10, 10, 200, 20}).AddBehaviour<ProgressBar>();
    // The values run on one bar in this order, so the NaN follows a full bar and has to empty it
    // rather than leave the old width. Values outside 0 to 1 are held at the ends.
    const struct {
        float set;
        float width;  // 0: no fill drawn
    } cases[] = {{0.25f, 50}, {0.0f, 0}, {2.0f, 200}, {std::nanf(""), 0}, {-1.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        bar.SetValue(c.set);
        rig.Frame();
        const auto fills = rig.Drawn(DrawKind::FillRoundedRect);
        // The track is drawn at every value; the fill adds a second command only when it has some
        // width.
        ASSERT_EQ(fills.size(), c.width > 0 ? 2u : 1u);
        test::ExpectRect(fills[0].rect, {10, 10, 200, 20});
        EXPECT_FLOAT_EQ(fills[0].radius, 10.0f);  // a pill
        if (c.width > 0) {
            test::ExpectRect(fills[1].rect, {10, 10, c.width, 20});
            EXPECT_EQ(fills[1].color, bar.fillColor);
        }
    }
}

}  // namespace
}  // namespace glyphora
