/*
 * Checks the tables that choose a cell's four quarter sprites from its own connections and those
 * of its neighbours. The first test fixes the plain shapes used when no neighbour is known, and
 * the second the joined shapes picked when a neighbour turns towards a diagonal cell. The second
 * also gathers the returned names to prove that no quarter sprite is unreachable. The simplified
 * one-piece cells have a small choice of their own at the end.
 */
#include "game/board/CellSpriteTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using enum Connection;

// One call and its answer. Directions missing from `adjacent` are neighbours that do not exist,
// which differs in form from an entry holding NONE.
struct QuarterCase {
    Connection own;
    AdjacentConnections adjacent;
    QuarterSpriteNames expected;  // top right, bottom right, bottom left, top left
};

// Names the failing case in the test output, with connections as their bit values: own TOP | RIGHT
// prints as 5.
std::string Describe(const QuarterCase& c) {
    std::string text = "own " + std::to_string(static_cast<int>(c.own)) + ", neighbours";
    for (const auto& [direction, value] : c.adjacent) {
        text +=
            " " + std::to_string(static_cast<int>(direction)) + ":" + std::to_string(static_cast<int>(value));
    }
    return text;
}

TEST(ChooseQuarterSprites, EveryOwnValueWithoutNeighboursTakesItsPlainShape) {
    // The row index is the connection value itself, with TOP 1, BOTTOM 2, RIGHT 4 and LEFT 8. Row
    // 5 is TOP | RIGHT and row 12 is LEFT | RIGHT, so a change to the enum's values would shift
    // the rows.
    const std::vector<QuarterSpriteNames> expected{
        {"11", "31", "21", "1"}, {"12", "31", "21", "2"}, {"11", "32", "22", "1"}, {"12", "32", "22", "2"},
        {"13", "33", "21", "1"}, {"19", "33", "21", "2"}, {"13", "39", "22", "1"}, {"", "", "", ""},
        {"11", "31", "23", "3"}, {"12", "31", "23", "9"}, {"11", "32", "29", "3"}, {"", "", "", ""},
        {"13", "33", "23", "3"}, {"", "", "", ""},        {"", "", "", ""},        {"", "", "", ""}};
    for (uint32_t own = 0; own < expected.size(); ++own) {
        EXPECT_EQ(ChooseQuarterSprites(static_cast<Connection>(own), nullptr), expected[own])
            << "own " << own;
        // An empty map must give the same answer as a null pointer, so callers may pass either
        // when there are no neighbours.
        const AdjacentConnections lonely;
        EXPECT_EQ(ChooseQuarterSprites(static_cast<Connection>(own), &lonely), expected[own])
            << "own " << own;
    }
}

TEST(ChooseQuarterSprites, NeighboursTurningIntoTheDiagonalCellPickTheJoinedShapes) {
    // A joined shape replaces the plain one only in the quarter next to the diagonal cell. TOP
    // alone gives top left "2", but when the cell above also turns LEFT, the word wraps around
    // that corner and "8" is taken, while the other three quarters keep the names from the plain
    // table.
    const std::vector<QuarterCase> cases{
        // Top-left quarter.
        {TOP | LEFT, {{TOP, BOTTOM | LEFT}}, {"12", "31", "23", "4"}},
        {TOP | RIGHT, {{TOP, BOTTOM | LEFT}, {LEFT, TOP}, {RIGHT, NONE}}, {"19", "33", "21", "5"}},
        {LEFT, {{LEFT, TOP | RIGHT}, {TOP, LEFT}}, {"11", "31", "23", "6"}},
        {TOP | LEFT, {{TOP, BOTTOM}, {LEFT, TOP | RIGHT}}, {"12", "31", "23", "7"}},
        {TOP, {{TOP, LEFT | BOTTOM}}, {"12", "31", "21", "8"}},
        {LEFT, {{LEFT, TOP | RIGHT}}, {"11", "31", "23", "10"}},
        // Top-right quarter; the right neighbour is asked first for an elbow.
        {TOP | RIGHT, {{TOP, BOTTOM | RIGHT}, {RIGHT, LEFT}}, {"14", "33", "21", "2"}},
        {TOP, {{TOP, BOTTOM | RIGHT}, {RIGHT, TOP}}, {"15", "31", "21", "2"}},
        {RIGHT, {{RIGHT, TOP | LEFT}, {TOP, RIGHT}}, {"16", "33", "21", "1"}},
        {TOP | RIGHT, {{RIGHT, TOP | LEFT}, {TOP, BOTTOM | RIGHT}}, {"17", "33", "21", "2"}},
        {TOP, {{TOP, BOTTOM | RIGHT}}, {"18", "31", "21", "2"}},
        {RIGHT, {{RIGHT, TOP | LEFT}}, {"20", "33", "21", "1"}},
        // Bottom-left quarter; the bottom neighbour is asked first for an elbow.
        {BOTTOM, {{BOTTOM, TOP | LEFT}, {LEFT, BOTTOM}}, {"11", "32", "24", "1"}},
        {BOTTOM | LEFT, {{BOTTOM, TOP | LEFT}, {LEFT, RIGHT | BOTTOM}}, {"11", "32", "25", "3"}},
        {BOTTOM | LEFT, {{LEFT, RIGHT | BOTTOM}, {BOTTOM, TOP}}, {"11", "32", "26", "3"}},
        {LEFT, {{LEFT, RIGHT | BOTTOM}, {BOTTOM, LEFT}}, {"11", "31", "27", "3"}},
        {LEFT, {{LEFT, RIGHT | BOTTOM}}, {"11", "31", "28", "3"}},
        {BOTTOM, {{BOTTOM, TOP | LEFT}}, {"11", "32", "30", "1"}},
        // Bottom-right quarter; the bottom neighbour is asked first for an elbow.
        {BOTTOM, {{BOTTOM, TOP | RIGHT}, {RIGHT, BOTTOM}}, {"11", "34", "22", "1"}},
        {BOTTOM | RIGHT, {{BOTTOM, TOP | RIGHT}, {RIGHT, LEFT | BOTTOM}}, {"13", "35", "22", "1"}},
        {BOTTOM | RIGHT, {{RIGHT, LEFT | BOTTOM}, {BOTTOM, TOP}}, {"13", "36", "22", "1"}},
        {RIGHT, {{RIGHT, LEFT | BOTTOM}, {BOTTOM, RIGHT}}, {"13", "37", "21", "1"}},
        {RIGHT, {{RIGHT, LEFT | BOTTOM}}, {"13", "38", "21", "1"}},
        {BOTTOM, {{BOTTOM, TOP | RIGHT}}, {"11", "40", "22", "1"}},
        // A horizontal middle cell between two plain neighbours.
        {LEFT | RIGHT, {{LEFT, RIGHT}, {RIGHT, LEFT}}, {"13", "33", "23", "3"}},
    };
    std::set<std::string> seen;
    for (const QuarterCase& c : cases) {
        const QuarterSpriteNames names = ChooseQuarterSprites(c.own, &c.adjacent);
        EXPECT_EQ(names, c.expected) << Describe(c);
        seen.insert({names.topRight, names.bottomRight, names.bottomLeft, names.topLeft});
    }
    // The plain shapes are needed for full coverage: "9", "29" and "39" appear in none of the
    // cases above, because there a neighbour always changes that quarter or the elbow is not
    // formed.
    for (uint32_t own = 0; own < 16; ++own) {
        const QuarterSpriteNames names = ChooseQuarterSprites(static_cast<Connection>(own), nullptr);
        seen.insert({names.topRight, names.bottomRight, names.bottomLeft, names.topLeft});
    }
    seen.erase("");
    // Together the cases reach every one of the forty quarter sprites.
    for (std::size_t name = 1; name <= QUARTER_SPRITE_COUNT; ++name) {
        EXPECT_TRUE(seen.contains(std::to_string(name))) << name;
    }
}

// The index is not a bit mask of the two flags: both set gives 1, the second alone 2 and the first
// alone 3. Swapping the arguments would exchange only the last two, which is why each is checked
// separately.
TEST(ChooseSimplifiedSprite, PicksNoneBothBottomOrRight) {
    EXPECT_EQ(ChooseSimplifiedSprite(false, false), 0u);
    EXPECT_EQ(ChooseSimplifiedSprite(true, true), 1u);
    EXPECT_EQ(ChooseSimplifiedSprite(false, true), 2u);
    EXPECT_EQ(ChooseSimplifiedSprite(true, false), 3u);
}

}  // namespace
}  // namespace glyphora
