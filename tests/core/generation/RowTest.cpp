/*
 * Tests how linked cells become rows and how rows are joined into longer ones. FromPoint follows
 * the links from a cell to build a row, GetConnectableRowPoints finds the ends of other paths
 * beside a cell, and ConnectRows and ConnectChainOfRows turn rows that touch into one. A row is an
 * ordered list of cells while the links belong to the board, so joining changes the board even
 * though the source rows keep their points. The tests therefore link the paths first and then
 * build rows over them.
 */
#include "core/generation/Row.h"

#include "core/generation/Board.h"
#include "core/generation/BoardPaths.h"
#include "core/generation/GenerationError.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace glyphora {
namespace {

using Cells = std::vector<PointCoordinates>;

TEST(Row, NothingIsJoinableOnABoardWithoutLinks) {
    Board board(3, 3);
    for (const Point& point : board.Points()) {
        // Each cell has free neighbours here, but a neighbour without links is not the end of a
        // path and so is not offered.
        EXPECT_TRUE(Row::GetConnectableRowPoints(point, board, {}).empty());
    }
}

TEST(Row, JoinablePointsAreEndsOfOtherPathsOnFreeSides) {
    Board board(3, 3);
    LinkPath(board, {{1, 1}, {2, 1}});          // the row; (1,1) is free on the left, top and bottom
    LinkPath(board, {{0, 1}, {0, 2}});          // its end (0,1) lies left of (1,1)
    LinkPath(board, {{0, 0}, {1, 0}, {2, 0}});  // (1,0) above is no end
    LinkPath(board, {{1, 2}, {2, 2}});          // its end (1,2) lies below
    const Point& start = Cell(board, {1, 1});
    EXPECT_EQ(CellsOf(Row::GetConnectableRowPoints(start, board, {})), (Cells{{0, 1}, {1, 2}}));

    // The last argument lists points to leave out: (0,1) would qualify, but it is already in use.
    std::vector<Point*> inRow{&Cell(board, {0, 1})};
    EXPECT_EQ(CellsOf(Row::GetConnectableRowPoints(start, board, inRow)), (Cells{{1, 2}}));
}

TEST(Row, FromPointReadsThePathFromTheEndOnTheSideOfTheFirstLink) {
    struct Case {
        const char* name;
        Cells path;
        PointCoordinates from;
        Cells expected;
    };
    // The bent path turns at (1,1), linked Right and Bottom.
    const Cells bent{{2, 1}, {1, 1}, {1, 2}};
    const Cells horizontal{{0, 1}, {1, 1}, {2, 1}};
    const Cells vertical{{1, 0}, {1, 1}, {1, 2}};
    // An end point starts the row itself. From a middle point the row starts at the end reached
    // through its first link in the order left, right, top, bottom. At the turn (1,1) that link is
    // the right one, so the row begins at (2,1) and not at (1,2).
    const Case cases[] = {
        {"bent, from the turn", bent, {1, 1}, {{2, 1}, {1, 1}, {1, 2}}},
        {"bent, from the right end", bent, {2, 1}, {{2, 1}, {1, 1}, {1, 2}}},
        {"bent, from the lower end", bent, {1, 2}, {{1, 2}, {1, 1}, {2, 1}}},
        {"horizontal, from the middle", horizontal, {1, 1}, {{0, 1}, {1, 1}, {2, 1}}},
        {"horizontal, from the right end", horizontal, {2, 1}, {{2, 1}, {1, 1}, {0, 1}}},
        {"vertical, from the middle", vertical, {1, 1}, {{1, 0}, {1, 1}, {1, 2}}},
        {"vertical, from the lower end", vertical, {1, 2}, {{1, 2}, {1, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        Board board(3, 3);
        LinkPath(board, c.path);
        const std::optional<Row> row = Row::FromPoint(Cell(board, c.from), board);
        ASSERT_TRUE(row.has_value()) << c.name;
        EXPECT_EQ(CellsOf(*row), c.expected) << c.name;
        EXPECT_FALSE(row->IsPackWord());
    }
}

TEST(Row, FromPointRefusesPointsThatAreNoPathPoints) {
    Board board(3, 3);
    EXPECT_THROW(Row::FromPoint(Cell(board, {1, 1}), board), GenerationError);  // no links
    LinkPath(board, {{0, 1}, {1, 1}, {2, 1}});
    // The second path meets the first at (1,1), which then has left, right and top links and
    // belongs to no single path.
    LinkPath(board, {{1, 0}, {1, 1}});
    EXPECT_THROW(Row::FromPoint(Cell(board, {1, 1}), board), GenerationError);  // three links
}

TEST(Row, FromPointOnAClosedLoopGivesNoRow) {
    Board board(2, 2);
    LinkPath(board, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    // Each cell of the ring has two links and passes as a path point, so the loop shows only when
    // the walk finds no end. The result is an empty optional and not an exception, and it must be
    // the same from every starting cell.
    for (Point& point : board.Points()) {
        EXPECT_FALSE(Row::FromPoint(point, board).has_value());
    }
}

TEST(Row, FromPointStopsOnALoopBehindAJunctionInsteadOfWalkingForever) {
    // A stem (1,3)-(1,2)-(1,1) meets at (1,1) a loop it never leaves again: (1,1) has three links.
    Board board(4, 3);
    LinkPath(board, {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}});
    LinkPath(board, {{1, 1}, {1, 2}, {1, 3}});
    // (1,2) has two links and looks like a path point, but its first link leads up into the
    // junction. A walk that watched only for its own starting point would circle the loop without
    // end, as it need not come back to (1,2).
    EXPECT_THROW(Row::FromPoint(Cell(board, {1, 2}), board), GenerationError);
    EXPECT_THROW(Row::FromPoint(Cell(board, {1, 3}), board), GenerationError);
}

TEST(Row, ConnectRowsTakesTheFirstMatchingCase) {
    struct Case {
        const char* name;
        Board board;
        Cells thisRow;
        Cells otherRow;
        Cells expected;
        PointCoordinates linkedA;
        PointCoordinates linkedB;
    };
    // The touching pair ends up in the middle of the joined row. This row is reversed when its
    // start touches, and the other row is reversed when its last point touches. In the second case
    // both happen: (1,0),(2,0) and (0,1),(0,0) become (2,0),(1,0),(0,0),(0,1). The array is not
    // const because joining adds links to the boards.
    Case cases[] = {
        {"start next to other's first",
         Board(2, 4),
         {{1, 0}, {2, 0}},
         {{0, 0}, {0, 1}},
         {{2, 0}, {1, 0}, {0, 0}, {0, 1}},
         {1, 0},
         {0, 0}},
        {"start next to other's last",
         Board(2, 4),
         {{1, 0}, {2, 0}},
         {{0, 1}, {0, 0}},
         {{2, 0}, {1, 0}, {0, 0}, {0, 1}},
         {1, 0},
         {0, 0}},
        {"end next to other's first",
         Board(2, 4),
         {{1, 0}, {2, 0}},
         {{3, 0}, {3, 1}},
         {{1, 0}, {2, 0}, {3, 0}, {3, 1}},
         {2, 0},
         {3, 0}},
        {"end next to other's last",
         Board(2, 4),
         {{1, 0}, {2, 0}},
         {{3, 1}, {3, 0}},
         {{1, 0}, {2, 0}, {3, 0}, {3, 1}},
         {2, 0},
         {3, 0}},
        // Other's first point (1,0) touches both ends of this row: the first case wins.
        {"other's first next to both ends",
         Board(3, 3),
         {{0, 0}, {0, 1}, {1, 1}},
         {{1, 0}, {2, 0}},
         {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}},
         {0, 0},
         {1, 0}},
    };
    for (Case& c : cases) {
        Board& board = c.board;
        LinkPath(board, c.thisRow);
        LinkPath(board, c.otherRow);
        const Row thisRow = RowOver(board, c.thisRow);
        const Row other = RowOver(board, c.otherRow);

        const Row joined = thisRow.ConnectRows(other, board);
        EXPECT_EQ(CellsOf(joined), c.expected) << c.name;
        // The order of the joined points does not prove that the board was changed, so the link
        // itself is looked up as well.
        EXPECT_TRUE(Cell(board, c.linkedA).GetConnectedPoints().Contains(&Cell(board, c.linkedB))) << c.name;
        EXPECT_EQ(CellsOf(thisRow), c.thisRow) << "the source rows keep their points: " << c.name;
        EXPECT_EQ(CellsOf(other), c.otherRow) << c.name;
    }
}

TEST(Row, ConnectRowsLinksOnlyTheOneJoinedPair) {
    // The last case above: (1,1) also touches (1,0), but only (0,0)-(1,0) is linked.
    Board board(3, 3);
    LinkPath(board, {{0, 0}, {0, 1}, {1, 1}});
    LinkPath(board, {{1, 0}, {2, 0}});
    const Row thisRow = RowOver(board, {{0, 0}, {0, 1}, {1, 1}});
    const Row other = RowOver(board, {{1, 0}, {2, 0}});
    const Row joined = thisRow.ConnectRows(other, board);
    // A second link here would close the ring (0,0), (0,1), (1,1), (1,0), and the joined row would
    // lose its end at (1,1).
    EXPECT_EQ(Cell(board, {1, 1}).Top(), nullptr);
    EXPECT_TRUE(joined.First().IsEndPoint());
    EXPECT_TRUE(joined.Last().IsEndPoint());
    // The joined row ends at (1,1) and (2,0). Their neighbours outside the row have no links, so
    // there is nothing left to join on either side.
    EXPECT_TRUE(joined.ConnectablePointsStart().empty());
    EXPECT_TRUE(joined.ConnectablePointsEnd().empty());
}

TEST(Row, RowsThatDoNotTouchCannotBeJoined) {
    Board board(1, 5);
    LinkPath(board, {{0, 0}, {1, 0}});
    LinkPath(board, {{3, 0}, {4, 0}});
    const Row left = RowOver(board, {{0, 0}, {1, 0}});
    const Row right = RowOver(board, {{3, 0}, {4, 0}});
    // The cell at x 2 separates the rows, and all three calls refuse the pair. The link count at
    // the end shows that the refused join added no link to (1,0).
    EXPECT_THROW(left.ThrowIfRowDontConnected(right), GenerationError);
    EXPECT_THROW(left.GetSizeForConnectedRows(right), GenerationError);
    EXPECT_THROW(left.ConnectRows(right, board), GenerationError);
    EXPECT_EQ(Cell(board, {1, 0}).GetConnectionCount(), 1);
}

TEST(Row, FlippingReversesThePathAndSwapsTheJoinableEnds) {
    Board board(1, 6);
    LinkPath(board, {{0, 0}, {1, 0}});
    LinkPath(board, {{2, 0}, {3, 0}});
    LinkPath(board, {{4, 0}, {5, 0}});
    Row row = RowOver(board, {{2, 0}, {3, 0}});
    ASSERT_EQ(CellsOf(row.ConnectablePointsStart()), (Cells{{1, 0}}));
    ASSERT_EQ(CellsOf(row.ConnectablePointsEnd()), (Cells{{4, 0}}));

    // The lists of joinable points must change sides together with the path. After the flip the
    // row starts at (3,0), whose free neighbour is (4,0); without the swap a later join would look
    // for partners at the wrong end.
    row.FlipPoints();
    EXPECT_EQ(CellsOf(row), (Cells{{3, 0}, {2, 0}}));
    EXPECT_EQ(CellsOf(row.ConnectablePointsStart()), (Cells{{4, 0}}));
    EXPECT_EQ(CellsOf(row.ConnectablePointsEnd()), (Cells{{1, 0}}));

    row.FlipPoints();
    EXPECT_EQ(CellsOf(row), (Cells{{2, 0}, {3, 0}}));
    EXPECT_EQ(CellsOf(row.ConnectablePointsStart()), (Cells{{1, 0}}));
    EXPECT_EQ(CellsOf(row.ConnectablePointsEnd()), (Cells{{4, 0}}));
}

TEST(RowChainOfRows, JoinsTouchingRowsLeftToRight) {
    Board board(1, 6);
    LinkPath(board, {{0, 0}, {1, 0}});
    LinkPath(board, {{2, 0}, {3, 0}});
    LinkPath(board, {{4, 0}, {5, 0}});
    Row a = RowOver(board, {{0, 0}, {1, 0}});
    Row b = RowOver(board, {{2, 0}, {3, 0}});
    Row c = RowOver(board, {{4, 0}, {5, 0}});
    // The order of the chain matters, as each row must touch what has been joined so far: (1,0)
    // meets (2,0), and then (3,0), the new end, meets (4,0). No row has to be turned round, so x
    // runs from 0 to 5.
    std::vector<Row*> chain{&a, &b, &c};
    const std::optional<Row> joined = Row::ConnectChainOfRows(chain, board);
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(CellsOf(*joined), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
}

TEST(RowChainOfRows, GivesNothingWhenARowDoesNotTouchAndKeepsTheLinksMadeBefore) {
    Board board(1, 7);
    LinkPath(board, {{0, 0}, {1, 0}});
    LinkPath(board, {{2, 0}, {3, 0}});
    LinkPath(board, {{5, 0}, {6, 0}});  // a gap at x 4
    Row a = RowOver(board, {{0, 0}, {1, 0}});
    Row b = RowOver(board, {{2, 0}, {3, 0}});
    Row c = RowOver(board, {{5, 0}, {6, 0}});
    std::vector<Row*> chain{&a, &b, &c};
    // The first two rows are joined before the third proves out of reach, and their link is not
    // taken back. A caller that gets no row must not assume that the board is unchanged.
    EXPECT_FALSE(Row::ConnectChainOfRows(chain, board).has_value());
    EXPECT_EQ(Cell(board, {1, 0}).Right(), &Cell(board, {2, 0}));
    EXPECT_EQ(Cell(board, {3, 0}).Right(), nullptr);
}

}  // namespace
}  // namespace glyphora
