/*
 * Checks the geometry of nodes from layout to screen: the rectangle a node gets in its parent,
 * then the scale and turns applied about its pivot, then the way these add up through a parent.
 * The table tests compare whole rectangles within a small tolerance. The nested tests share a
 * half-size parent with a child in its top-left corner and go both ways, from node to canvas and
 * from a canvas point back to the node. Coordinates grow to the right and downwards, so an anchor
 * or pivot y of 0 is the top edge.
 */
#include "engine/node/RectTransform.h"
#include "engine/node/RectTransformExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTestSupport.h"

namespace glyphora {
namespace {

// Compares within a thousandth, because turns and scales leave rounding errors in the floats.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The size is the span between the anchors plus sizeDelta. The pivot, as a fraction of that size,
// is the point that anchoredPosition moves.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Rect expected;
};

TEST(RectTransform, LaysANodeOutInItsParentsRectangle) {
    // For "centred and moved" the anchor lies at (110, 70) and the offset (5, -10) puts the pivot
    // at (115, 60). Half of 40 × 20 back from there gives the corner (95, 50). For "stretched with
    // margins" the span 200 × 100 shrinks by (20, 10) to 180 × 90 about the same centre, which
    // gives (20, 25).
    const Rect parent{10.0f, 20.0f, 200.0f, 100.0f};
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {60, 20, 100, 100}},
        {"centred and moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, -10}, {40, 20}, {95, 50, 40, 20}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 20, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {20, 25, 180, 90}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {20, 40, 30, 40}},
        {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}, {155, 95, 50, 20}},
        {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 30}, {10, 55, 200, 30}},
        {"pivot on the top edge", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {60, 10}, {80, 20, 60, 10}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform transform;
        transform.anchorMin = c.anchorMin;
        transform.anchorMax = c.anchorMax;
        transform.pivot = c.pivot;
        transform.anchoredPosition = c.anchoredPosition;
        transform.sizeDelta = c.sizeDelta;
        ExpectRect(transform.LayoutIn(parent), c.expected);
    }
}

// Expected is the upright box around the drawn node, so a quarter turn swaps 100 × 40 into 40 ×
// 100.
struct BoundsCase {
    const char* what;
    Vec2 pivot;
    Vec2 scale;
    float rotationZ;
    float rotationX;
    Rect expected;
};

TEST(RectTransform, ScaleAndTurnsActAboutThePivot) {
    // A 100 × 40 node centred in a 400 × 400 canvas: layout {150, 180, 100, 40}.
    const BoundsCase cases[] = {
        {"untouched", {0.5f, 0.5f}, {1, 1}, 0, 0, {150, 180, 100, 40}},
        {"doubled about the centre", {0.5f, 0.5f}, {2, 2}, 0, 0, {100, 160, 200, 80}},
        {"halved about the top-left corner", {0, 0}, {0.5f, 0.5f}, 0, 0, {150, 180, 50, 20}},
        {"a quarter turn", {0.5f, 0.5f}, {1, 1}, 90, 0, {180, 150, 40, 100}},
        {"tilted 60 degrees back: half as tall", {0.5f, 0.5f}, {1, 1}, 0, 60, {150, 190, 100, 20}},
        {"tilted about its top edge", {0.5f, 0}, {1, 1}, 0, 60, {150, 180, 100, 20}},
        {"flipped over: full height again", {0.5f, 0.5f}, {1, 1}, 0, 180, {150, 180, 100, 40}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        World world(clock);
        world.SetCanvasRect({0, 0, 400, 400});
        Node& node = world.CreateNode("Node");
        RectTransform& transform = node.Transform();
        transform.sizeDelta = {100, 40};
        // Makes up for the pivot so that each case starts from the same layout. Pivot {0, 0} gives
        // (-50, -20), which puts the pivot at (150, 180), the layout's own top-left corner.
        transform.anchoredPosition = {(c.pivot.x - 0.5f) * 100, (c.pivot.y - 0.5f) * 40};
        transform.pivot = c.pivot;
        transform.scale = c.scale;
        transform.rotationZ = c.rotationZ;
        // A tilt shortens the height by its cosine: 60 degrees turns 40 into 20. About the centre
        // the top edge moves from 180 to 190; about the top edge it stays at 180.
        transform.rotationX = c.rotationX;
        ExpectRect(node.WorldBounds(), c.expected);
    }
}

TEST(RectTransform, AQuarterTurnTurnsCounterClockwiseOnScreen) {
    ManualClock clock;
    World world(clock);
    world.SetCanvasRect({0, 0, 400, 400});
    Node& node = world.CreateNode("Node");
    // WorldTransform takes points in laid-out canvas coordinates, not relative to the node. As y
    // grows downwards, a counter-clockwise turn has to make y smaller.
    node.Transform().rotationZ = 90;
    // The node's right-hand edge midpoint (250, 200) goes to the top: (200, 150).
    const Vec2 moved = node.WorldTransform().Apply({250, 200});
    EXPECT_NEAR(moved.x, 200, 1e-3f);
    EXPECT_NEAR(moved.y, 150, 1e-3f);
}

// The child is anchored and pivoted at its parent's top-left corner, so its offsets count from
// that corner.
class NestedTransformTest : public test::EngineTest {
protected:
    void SetUp() override {
        world.SetCanvasRect({0, 0, 400, 400});
        parent.Transform().sizeDelta = {200, 200};
        parent.Transform().scale = {0.5f, 0.5f};
        parent.Transform().alpha = 0.5f;
        child.Transform().anchorMin = {0, 0};
        child.Transform().anchorMax = {0, 0};
        child.Transform().pivot = {0, 0};
        child.Transform().sizeDelta = {40, 20};
        child.Transform().alpha = 0.5f;
    }
    // Has to be declared before the child, whose initialiser takes its address.
    Node& parent = world.CreateNode("Parent");
    Node& child = world.CreateNode("Child", &parent);
};

TEST_F(NestedTransformTest, AParentsScaleAndAlphaCarryOverToItsChildren) {
    // The parent spans {100, 100, 200, 200}, drawn at half size about its centre: {150, 150, 100, 100}.
    ExpectRect(parent.WorldBounds(), {150, 150, 100, 100});
    // LocalRect leaves the parent's scale out. WorldBounds halves the distance to the parent's
    // centre (200, 200), so the corner goes from 100 to 150 and 40 × 20 becomes 20 × 10.
    ExpectRect(child.LocalRect(), {100, 100, 40, 20});
    ExpectRect(child.WorldBounds(), {150, 150, 20, 10});
    EXPECT_FLOAT_EQ(child.WorldAlpha(), 0.25f);
}

TEST_F(NestedTransformTest, PlacingAtACanvasPointMovesThePivotThere) {
    // The parent's scale has to be undone about (200, 200). The point (200, 180) goes back to
    // (200, 160) in the layout, which lies 100 and 60 from the child's anchor at (100, 100).
    child.SetWorldPosition({200, 180});
    const Vec2 at = child.WorldPosition();
    EXPECT_NEAR(at.x, 200, 1e-3f);
    EXPECT_NEAR(at.y, 180, 1e-3f);
    EXPECT_NEAR(child.Transform().anchoredPosition.x, 100, 1e-3f);  // 100 parent units at half scale
}

TEST_F(NestedTransformTest, HitTestsFollowTheTurnedRectangle) {
    // At full size the half diagonal is about 141, so the turned square holds the points whose x
    // and y distances from the centre add up to at most that. (105, 105) gives 190 and is out;
    // (200, 110) gives 90 and is in.
    parent.Transform().scale = {1, 1};
    parent.Transform().rotationZ = 45;
    // Centre in, the canvas corner of the unturned square out, its old corner (now cut off) out.
    EXPECT_TRUE(parent.ContainsWorldPoint({200, 200}));
    EXPECT_FALSE(parent.ContainsWorldPoint({105, 105}));
    EXPECT_TRUE(parent.ContainsWorldPoint({200, 110}));
    parent.Transform().rotationX = 90;  // edge-on: nothing to hit
    EXPECT_FALSE(parent.ContainsWorldPoint({200, 200}));
}

TEST_F(NestedTransformTest, TheWorldCentreIsTheMiddleOfTheDrawnRectangleWhereverThePivotIs) {
    const Vec2 scaled = RectTransformExtensions::WorldCenter(child);
    EXPECT_NEAR(scaled.x, 160, 1e-3f);  // the middle of {150, 150, 20, 10}
    EXPECT_NEAR(scaled.y, 155, 1e-3f);

    parent.Transform().rotationZ = 90;
    child.Transform().rotationZ = 30;
    const Vec2 turned = RectTransformExtensions::WorldCenter(child);
    const Vec2 middle = child.WorldBounds().Center();  // a turned rectangle keeps its middle
    EXPECT_NEAR(turned.x, middle.x, 1e-3f);
    EXPECT_NEAR(turned.y, middle.y, 1e-3f);
    // Makes sure that the centre is not simply the pivot. They lie half a diagonal apart, about
    // 11.2 for 20 × 10, so the sum of both distances is above 5 at any turn.
    EXPECT_GT(std::abs(turned.x - child.WorldPosition().x) + std::abs(turned.y - child.WorldPosition().y), 5);
}

}  // namespace
}  // namespace glyphora
