/*
 * Exercises the links between neighbouring cells and the rules for cutting them. ConnectWith sets
 * both sides of a link, and a cut takes a random one of the links that may go without stranding a
 * neighbour or making a dead end. Neighbours are visited left, right, top, bottom, and this order
 * decides which link a random index stands for. The tests build small boards by linking paths and
 * then question single cells.
 */
#include "core/generation/Point.h"

#include "core/generation/Board.h"
#include "core/generation/BoardPaths.h"
#include "core/generation/GenerationError.h"
#include "core/generation/SeededRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphora {
namespace {

TEST(Point, ConnectWithLinksBothSidesByRelativePosition) {
    struct Case {
        PointCoordinates other;
        Direction fromCentre;
        Direction fromOther;
    };
    // The y coordinate grows downwards, so (1,0) lies above the centre (1,1) and is its Top link,
    // while the centre is the Bottom link of (1,0).
    const Case cases[] = {{{0, 1}, Direction::Left, Direction::Right},
                          {{2, 1}, Direction::Right, Direction::Left},
                          {{1, 0}, Direction::Top, Direction::Bottom},
                          {{1, 2}, Direction::Bottom, Direction::Top}};
    for (const Case& c : cases) {
        Board board(3, 3);
        Point& centre = Cell(board, {1, 1});
        Point& other = Cell(board, c.other);
        centre.ConnectWith(other);
        EXPECT_EQ(centre.Link(c.fromCentre), &other);
        EXPECT_EQ(other.Link(c.fromOther), &centre);
        EXPECT_EQ(centre.GetConnectionCount(), 1);
        EXPECT_EQ(other.GetConnectionCount(), 1);
    }
}

TEST(Point, ConnectWithRejectsTheSameCellAndDiagonals) {
    Board board(2, 2);
    EXPECT_THROW(Cell(board, {0, 0}).ConnectWith(Cell(board, {0, 0})), GenerationError);
    EXPECT_THROW(Cell(board, {0, 0}).ConnectWith(Cell(board, {1, 1})), GenerationError);
    // The count of 0 shows that neither refused call left a link behind on this cell.
    EXPECT_EQ(Cell(board, {0, 0}).GetConnectionCount(), 0);
}

TEST(Point, NeighboursAreVisitedLeftRightTopBottom) {
    Board board(3, 3);
    Point& centre = Cell(board, {1, 1});
    // Linked in another order than the visiting order on purpose.
    for (const PointCoordinates cell : {PointCoordinates{1, 2}, {1, 0}, {2, 1}, {0, 1}}) {
        centre.ConnectWith(Cell(board, cell));
    }
    EXPECT_EQ(CellsOf(centre.GetConnectedPoints()),
              (std::vector<PointCoordinates>{{0, 1}, {2, 1}, {1, 0}, {1, 2}}));
    // Excluding the first neighbour (0,1) gives the next one, (2,1). Excluding (2,2), which is not
    // linked to the centre, changes nothing, so the first neighbour (0,1) is returned.
    EXPECT_EQ(&centre.GetFirstOtherConnectedPoint(Cell(board, {0, 1})), &Cell(board, {2, 1}));
    EXPECT_EQ(&centre.GetFirstOtherConnectedPoint(Cell(board, {2, 2})), &Cell(board, {0, 1}));
}

// The function returns a reference and so has no null to give back; a point without another link
// must throw.
TEST(Point, GetFirstOtherConnectedPointFailsWhenOnlyTheExcludedPointIsLinked) {
    Board board(1, 2);
    LinkPath(board, {{0, 0}, {1, 0}});
    EXPECT_THROW(Cell(board, {0, 0}).GetFirstOtherConnectedPoint(Cell(board, {1, 0})), GenerationError);
}

// The centre (1,1) holds two dangling ends, left and right, and is linked up to (1,0), which leads on to
// the end (0,0). The path (0,2)-(1,2)-(2,2) passes below the centre without touching it.
class CentreWithTwoEnds : public ::testing::Test {
protected:
    // The first two paths share the centre, which ends up with three links: left, right and top.
    void SetUp() override {
        LinkPath(board, {{0, 1}, {1, 1}, {2, 1}});
        LinkPath(board, {{0, 0}, {1, 0}, {1, 1}});
        LinkPath(board, {{0, 2}, {1, 2}, {2, 2}});
    }
    Point& At(PointCoordinates cell) { return Cell(board, cell); }

    Board board{3, 3};
};

TEST_F(CentreWithTwoEnds, AThirdDanglingEndIsADeadEndOnlyForALinkedTwoLinkNeighbour) {
    // (1,0) is linked to (0,0) and to the centre. Losing one link would leave it with a single
    // one, beside the two ends that the centre already holds.
    EXPECT_TRUE(At({1, 1}).IsDeadEndIfRemovedConnection(At({1, 0})));
    EXPECT_FALSE(At({1, 1}).IsDeadEndIfRemovedConnection(At({1, 2})));  // two links, but not linked
    EXPECT_FALSE(At({1, 0}).IsDeadEndIfRemovedConnection(At({1, 1})));  // the centre has three links
}

TEST_F(CentreWithTwoEnds, TheDeadEndTestRefusesAnEndPoint) {
    EXPECT_THROW(At({1, 1}).IsDeadEndIfRemovedConnection(At({0, 1})), GenerationError);
}

TEST_F(CentreWithTwoEnds, NoLinkOfTheCentreMayBeCut) {
    EXPECT_FALSE(At({1, 1}).CheckForRemovable(&At({0, 1})));  // single-link neighbour
    EXPECT_FALSE(At({1, 1}).CheckForRemovable(&At({2, 1})));  // single-link neighbour
    EXPECT_FALSE(At({1, 1}).CheckForRemovable(&At({1, 0})));  // would become a third dangling end
    // An absent side counts as not removable, so a caller can pass the result of Left or Top
    // without testing it for null.
    EXPECT_FALSE(At({1, 1}).CheckForRemovable(nullptr));
    EXPECT_FALSE(At({1, 1}).CouldRemoveConnection());
}

TEST(Point, AMiddlePointBetweenTwoEndsCannotCutEitherLink) {
    Board board(1, 3);
    LinkPath(board, {{0, 0}, {1, 0}, {2, 0}});
    Point& middle = Cell(board, {1, 0});
    // Each neighbour has this link and no other, so cutting either one would leave a cell without
    // links.
    EXPECT_FALSE(middle.CheckForRemovable(middle.Left()));
    EXPECT_FALSE(middle.CheckForRemovable(middle.Right()));
    EXPECT_FALSE(middle.CouldRemoveConnection());

    SeededRandom random(5);
    EXPECT_EQ(middle.RemoveRandomConnection(random), nullptr);
    EXPECT_EQ(middle.GetConnectionCount(), 2);
    EXPECT_EQ(random.Next(), SeededRandom(5).Next()) << "a failed cut draws nothing";
}

TEST(Point, ACutPicksAmongTheRemovableLinksInVisitingOrder) {
    for (int32_t seed = 0; seed < 10; ++seed) {
        Board board(2, 2);
        LinkPath(board, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
        Point& corner = Cell(board, {0, 0});
        ASSERT_TRUE(corner.CheckForRemovable(corner.Right()));
        ASSERT_TRUE(corner.CheckForRemovable(corner.Bottom()));

        SeededRandom random(seed);
        // The ring leaves the corner with a right and a bottom link, so index 0 means right and
        // index 1 means bottom. A second random object with the same seed foretells the index. The
        // pointer that comes back is the neighbour that lost the link, not the corner.
        const bool expectRight = SeededRandom(seed).Next(2) == 0;
        const Point* cutFrom = corner.RemoveRandomConnection(random);
        EXPECT_EQ(cutFrom, expectRight ? &Cell(board, {1, 0}) : &Cell(board, {0, 1})) << "seed " << seed;
        EXPECT_EQ(corner.GetConnectionCount(), 1);
        EXPECT_EQ(cutFrom->GetConnectionCount(), 1) << "the link is cut on both sides";
    }
}

TEST(Point, LevelPositionsTakeTheColumnAsX) {
    // The board has two rows and three columns, so (2,0) exists only when x is the column. Swapped
    // axes would show up in the first position.
    Board board(2, 3);
    std::vector<Point*> points{&Cell(board, {2, 0}), &Cell(board, {1, 1})};
    const std::vector<LetterPosition> positions = Point::PointsToLevelPositions(points);
    ASSERT_EQ(positions.size(), 2U);
    EXPECT_EQ(positions[0].X(), 2);
    EXPECT_EQ(positions[0].Y(), 0);
    EXPECT_EQ(positions[1].X(), 1);
    EXPECT_EQ(positions[1].Y(), 1);
}

}  // namespace
}  // namespace glyphora
