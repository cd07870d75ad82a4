#pragma once

#include "core/generation/Board.h"
#include "core/generation/Point.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glyphora {

/// A path of linked points that becomes one word's place. Consecutive points are linked; the first and
/// last are end points. The row owns only its lists: its points belong to the Board they were read from
/// and stay valid as long as that board lives. A row's identity is its address; the generator keeps its
/// rows in a RowSet, which never moves them.
///
/// The joinable lists are end points of other paths next to this row's first and last point. They are a
/// snapshot: they go stale when links change elsewhere, until UpdateConnectableRowPoints.
class Row {
public:
    /// A row over `points` (a path, first to last), with both joinable lists read from the board.
    Row(std::vector<Point*> points, Board& board);

    const std::vector<Point*>& Points() const { return points; }
    const NeighborPoints& ConnectablePointsStart() const { return connectablePointsStart; }
    const NeighborPoints& ConnectablePointsEnd() const { return connectablePointsEnd; }
    bool IsPackWord() const { return isPackWord; }
    void SetIsPackWord(bool value) { isPackWord = value; }

    int32_t Length() const { return static_cast<int32_t>(points.size()); }
    Point& First() const { return *points.front(); }
    Point& Last() const { return *points.back(); }
    int32_t PossiblePointsCount() const {
        return static_cast<int32_t>(connectablePointsStart.size() + connectablePointsEnd.size());
    }
    /// Rows compare by how many joinable ends they have.
    int32_t CompareTo(const Row& other) const { return PossiblePointsCount() - other.PossiblePointsCount(); }

    /// The end points of other paths next to `point` on a side where `point` has no link, Left, Right,
    /// Top, Bottom, leaving out the points of `pointsInRow`.
    static NeighborPoints GetConnectableRowPoints(const Point& point, Board& board,
                                                  std::span<Point* const> pointsInRow);

    /// The row of the path through `point`, read from the end reached through its first link (or from
    /// `point` itself when it is an end). None when the path is a closed loop and so has no end. Throws
    /// GenerationError when `point` has no links or more than two, or when the walk meets a point with
    /// more than two links and runs longer than the board.
    static std::optional<Row> FromPoint(Point& point, Board& board);

    /// `point` is the first or the last point.
    bool IsStartPointForRow(const Point& point) const { return &point == &First() || &point == &Last(); }
    /// Throws GenerationError unless an end of `row` is joinable to an end of this row.
    void ThrowIfRowDontConnected(const Row& row) const;
    /// The length of the two rows joined; throws as ThrowIfRowDontConnected.
    int32_t GetSizeForConnectedRows(const Row& row) const;
    /// A new row of both paths joined end to end, linking the two joined ends on the board. The first
    /// matching case wins: this row's start next to other's first point, to its last point, then this
    /// row's end next to other's first, to its last. Both source rows stay as they are.
    Row ConnectRows(const Row& other, Board& board) const;
    /// Rereads both joinable lists from the current first and last points.
    void UpdateConnectableRowPoints(Board& board);

    /// Joins the chain left to right, each row to the result so far. None when any join fails; links
    /// made by the joins before the failure stay. The chain must not be empty.
    static std::optional<Row> ConnectChainOfRows(std::span<Row* const> chain, Board& board);

    /// Reverses the path and swaps the two joinable lists.
    void FlipPoints();
    bool ContainsPointWithCoordinates(int32_t x, int32_t y) const;

private:
    std::vector<Point*> points;
    NeighborPoints connectablePointsStart;
    NeighborPoints connectablePointsEnd;
    bool isPackWord = false;
};

}  // namespace glyphora
