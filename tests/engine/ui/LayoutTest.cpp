/*
 * Checks where grid and linear layouts place and size children, by running a frame and comparing
 * rectangles with ones worked out by hand. LaidOut runs the frame and reads the children relative
 * to their group, and ExpectRects compares them in child order; the tables of GridCase and
 * LineCase go through both. The remaining tests read canvas bounds directly, for cells with their
 * own transform and for groups inside groups. Nothing is placed until a frame has run, so a layout
 * must be fully set up before LaidOut is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/GridLayout.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/UiTestSupport.h"

namespace glyphora {
namespace {

using Corner = GridLayout::Corner;

// Children's canvas rectangles after the frame's layout pass, relative to the group's top-left corner.
std::vector<Rect> LaidOut(test::UiRig& rig, const Node& group) {
    rig.Frame();
    // Read after the frame, because a group that fits its children changes size in that same pass.
    const Rect origin = group.WorldBounds();
    std::vector<Rect> rects;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        const Rect r = group.Child(i).WorldBounds();
        rects.push_back({r.x - origin.x, r.y - origin.y, r.width, r.height});
    }
    return rects;
}

void ExpectRects(const std::vector<Rect>& actual, const std::vector<Rect>& expected) {
    // Stops before the indexing below if the counts differ. It leaves only this helper, not the
    // calling test, and needs a function that returns void.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        test::ExpectRect(actual[i], expected[i]);
    }
}

struct GridCase {
    const char* what;
    int children;
    // Decides only which cell of the block is filled first; where the block stands in the group is
    // up to the alignment. From the upper right the first cell is at x = 120, the block's third
    // column, and not at the group's right edge.
    Corner corner;
    ChildAlignment alignment;
    // Order is left, right, top, bottom.
    Padding padding;
    std::vector<Rect> expected;
};

TEST(GridLayout, PlacesCellsRowByRowFromTheStartCorner) {
    // A 300 × 200 grid of 50 × 40 cells, 10 apart across and 5 down, three columns.
    const GridCase cases[] = {
        {"from the upper left",
         5,
         Corner::UpperLeft,
         ChildAlignment::UpperLeft,
         {},
         {{0, 0, 50, 40}, {60, 0, 50, 40}, {120, 0, 50, 40}, {0, 45, 50, 40}, {60, 45, 50, 40}}},
        {"from the upper right",
         5,
         Corner::UpperRight,
         ChildAlignment::UpperLeft,
         {},
         {{120, 0, 50, 40}, {60, 0, 50, 40}, {0, 0, 50, 40}, {120, 45, 50, 40}, {60, 45, 50, 40}}},
        {"from the lower left",
         5,
         Corner::LowerLeft,
         ChildAlignment::UpperLeft,
         {},
         {{0, 45, 50, 40}, {60, 45, 50, 40}, {120, 45, 50, 40}, {0, 0, 50, 40}, {60, 0, 50, 40}}},
        {"centred in the padded room",
         5,
         Corner::UpperLeft,
         ChildAlignment::MiddleCenter,
         {10, 10, 10, 10},
         {{65, 57.5f, 50, 40},
          {125, 57.5f, 50, 40},
          {185, 57.5f, 50, 40},
          {65, 102.5f, 50, 40},
          {125, 102.5f, 50, 40}}},
        {"two cells aligned lower right: the block is two cells wide",
         2,
         Corner::UpperLeft,
         ChildAlignment::LowerRight,
         {0, 20, 0, 30},
         {{170, 130, 50, 40}, {230, 130, 50, 40}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::UiRig rig;
        Node& group = rig.AddNode("Grid", {20, 30, 300, 200});
        GridLayout& grid = group.AddBehaviour<GridLayout>();
        grid.cellSize = {50, 40};
        grid.spacing = {10, 5};
        grid.columnCount = 3;
        grid.startCorner = c.corner;
        grid.childAlignment = c.alignment;
        grid.padding = c.padding;
        for (int i = 0; i < c.children; ++i) {
            // The 10 × 10 size is a dummy: the grid replaces it with cellSize, so a child the
            // layout missed shows up at once.
            rig.AddNode("Cell", {0, 0, 10, 10}, &group);
        }
        ExpectRects(LaidOut(rig, group), c.expected);
    }
}

TEST(GridLayout, SkipsInactiveChildrenAndKeepsEachCellsPivotScaleAndTilt) {
    test::UiRig rig;
    Node& group = rig.AddNode("Grid", {0, 0, 300, 200});
    GridLayout& grid = group.AddBehaviour<GridLayout>();
    grid.cellSize = {50, 40};
    // Spacing is left unset here, and the cells expected below touch: they start at x = 0, 50 and
    // 100.
    grid.columnCount = 3;
    Node& first = rig.AddNode("First", {0, 0, 10, 10}, &group);
    // An inactive child takes no cell, so Pressed gets the second one although it is the third
    // child.
    rig.AddNode("Hidden", {0, 0, 10, 10}, &group).SetActive(false);
    Node& pressed = rig.AddNode("Pressed", {0, 0, 10, 10}, &group);
    pressed.Transform().scale = {0.5f, 0.5f};
    Node& tilted = rig.AddNode("Tilted", {0, 0, 10, 10}, &group);
    // The grid must allow for the pivot when placing the cell: with the pivot at the top edge, the
    // 60 degree tilt halves the 40 of height downwards and the top stays at y = 0.
    tilted.Transform().pivot = {0.5f, 0.0f};
    tilted.Transform().rotationX = 60.0f;
    rig.Frame();
    test::ExpectRect(first.WorldBounds(), {0, 0, 50, 40});
    test::ExpectRect(pressed.WorldBounds(), {62.5f, 10, 25, 20});  // the second cell, halved about its centre
    test::ExpectRect(tilted.WorldBounds(), {100, 0, 50, 20});      // the third cell, tilted about its top
}

struct LineCase {
    const char* what;
    // Adds the layout to the given node and returns it, so that one loop can run vertical and
    // horizontal groups through their common base.
    std::function<LinearLayout&(Node&)> make;
    std::vector<Rect> expected;
    float groupLength;  // the group's own length along its line after the pass
};

TEST(LinearLayout, LinesChildrenUpWithSpacingPaddingAlignmentAndControlledSizes) {
    // A 200 × 300 group, padding 5 left and right and 10 top and bottom, spacing 10, and children of
    // 100 × 50, 60 × 30 and 80 × 40.
    const auto vertical = [](ChildAlignment alignment, bool width, bool height, bool fit) {
        // Captures by value, since the settings are gone once the outer call returns. The
        // spelled-out return type matters too: without it the lambda would return a copy and not
        // the behaviour on the node.
        return [=](Node& node) -> LinearLayout& {
            VerticalLayout& layout = node.AddBehaviour<VerticalLayout>();
            layout.childAlignment = alignment;
            layout.controlChildWidth = width;
            layout.controlChildHeight = height;
            layout.fitToChildren = fit;
            return layout;
        };
    };
    // Height per child when controlled: the 300 less 20 of padding leaves 280, less two gaps of
    // 10, split three ways.
    const float shared = (280.0f - 20.0f) / 3.0f;
    // The children and gaps take 50 + 30 + 40 + 20 = 140 of the 280 available, so centring starts
    // at 10 + 70 = 80 and bottom alignment at 10 + 140 = 150. Fitting shrinks the group to 140 +
    // 20 = 160, which leaves no slack, so the middle alignment places the children as from the
    // top. Across, 240 of widths, two gaps of 5 and 10 of padding make 260.
    const LineCase cases[] = {
        {"top left",
         vertical(ChildAlignment::UpperLeft, false, false, false),
         {{5, 10, 100, 50}, {5, 70, 60, 30}, {5, 110, 80, 40}},
         300},
        {"centred",
         vertical(ChildAlignment::MiddleCenter, false, false, false),
         {{50, 80, 100, 50}, {70, 140, 60, 30}, {60, 180, 80, 40}},
         300},
        {"bottom right",
         vertical(ChildAlignment::LowerRight, false, false, false),
         {{95, 150, 100, 50}, {135, 210, 60, 30}, {115, 250, 80, 40}},
         300},
        {"widths controlled",
         vertical(ChildAlignment::UpperCenter, true, false, false),
         {{5, 10, 190, 50}, {5, 70, 190, 30}, {5, 110, 190, 40}},
         300},
        {"heights controlled",
         vertical(ChildAlignment::UpperLeft, false, true, false),
         {{5, 10, 100, shared}, {5, 20 + shared, 60, shared}, {5, 30 + 2 * shared, 80, shared}},
         300},
        {"fitted to the children",
         vertical(ChildAlignment::MiddleLeft, false, false, true),
         {{5, 10, 100, 50}, {5, 70, 60, 30}, {5, 110, 80, 40}},
         160},
        {"across, middle aligned",
         [](Node& node) -> LinearLayout& {
             HorizontalLayout& layout = node.AddBehaviour<HorizontalLayout>();
             layout.childAlignment = ChildAlignment::MiddleLeft;
             layout.spacing = 5.0f;
             layout.fitToChildren = true;
             return layout;
         },
         {{5, 125, 100, 50}, {110, 135, 60, 30}, {175, 130, 80, 40}},
         260},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::UiRig rig;
        Node& group = rig.AddNode("Line", {0, 0, 200, 300});
        // With the pivot in the top-left corner, a group that fits its children grows or shrinks
        // at the far end and keeps this corner in place.
        group.Transform().pivot = {0.0f, 0.0f};
        group.Transform().anchoredPosition = {0, 0};
        LinearLayout& layout = c.make(group);
        // Zero stands for "not chosen by the case": the vertical ones get 10 here, while the
        // horizontal one keeps its own 5. A case that really wanted no spacing could not be
        // written this way.
        if (layout.spacing == 0.0f) {
            layout.spacing = 10.0f;
        }
        layout.padding = {5, 5, 10, 10};
        rig.AddNode("A", {0, 0, 100, 50}, &group);
        rig.AddNode("B", {0, 0, 60, 30}, &group);
        rig.AddNode("C", {0, 0, 80, 40}, &group);
        ExpectRects(LaidOut(rig, group), c.expected);
        const Rect own = group.LocalRect();
        // Length is measured along the line, so width for a horizontal group and height for the
        // rest; without fitting it stays at the starting 300.
        EXPECT_FLOAT_EQ(dynamic_cast<HorizontalLayout*>(&layout) ? own.width : own.height, c.groupLength);
    }
}

TEST(LinearLayout, NestedGroupsFitFromTheDeepestOut) {
    test::UiRig rig;
    Node& outer = rig.AddNode("Outer", {0, 0, 200, 10});
    outer.Transform().pivot = {0.0f, 0.0f};
    outer.Transform().anchoredPosition = {0, 0};
    VerticalLayout& outerLayout = outer.AddBehaviour<VerticalLayout>();
    outerLayout.fitToChildren = true;
    outerLayout.controlChildWidth = true;
    // The children start with no width, so any width they end up with was handed down by a group.
    rig.AddNode("Title", {0, 0, 0, 40}, &outer);
    // The height of 10 is a placeholder. Had the outer group fitted itself first, it would have
    // come out at 40 + 10 = 50.
    Node& inner = rig.AddNode("Inner", {0, 0, 0, 10}, &outer);
    inner.Transform().pivot = {0.0f, 0.0f};
    VerticalLayout& innerLayout = inner.AddBehaviour<VerticalLayout>();
    innerLayout.fitToChildren = true;
    innerLayout.spacing = 10.0f;
    innerLayout.controlChildWidth = true;
    Node& row = rig.AddNode("Row", {0, 0, 0, 50}, &inner);
    rig.AddNode("Row", {0, 0, 0, 50}, &inner);

    // One frame has to settle both directions: heights from the inside out, 50 + 10 + 50 = 110 and
    // then 40 + 110 = 150, and widths from the outside in, 200 at every level.
    rig.Frame();
    test::ExpectRect(inner.WorldBounds(), {0, 40, 200, 110});
    test::ExpectRect(outer.WorldBounds(), {0, 0, 200, 150});
    test::ExpectRect(row.WorldBounds(), {0, 40, 200, 50});  // widths carried down from the outer group
}

}  // namespace
}  // namespace glyphora
