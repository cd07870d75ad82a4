#pragma once

#include "core/generation/InlineList.h"
#include "core/model/LetterPosition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glyphora {

class Point;
class SeededRandom;

/// The four link directions. Every operation of the board graph visits a point's neighbours in this
/// order, which decides where paths are read from and which link a random cut picks.
enum class Direction : uint8_t { Left, Right, Top, Bottom };

inline constexpr std::array<Direction, 4> DIRECTIONS{Direction::Left, Direction::Right, Direction::Top,
                                                     Direction::Bottom};

/// An (x, y) pair of board coordinates; may lie outside the board.
struct PointCoordinates {
    int32_t x;
    int32_t y;
    friend bool operator==(const PointCoordinates&, const PointCoordinates&) = default;
};

/// A point's linked neighbours, or the joinable end points next to a row's end: at most four, since a
/// cell has four sides. Non-owning pointers into one Board.
using NeighborPoints = InlineList<Point, 4>;

/// One cell of the generator's board. IndexX is the column, IndexY the row of the board matrix.
///
/// Links are symmetric, non-owning pointers to other points of the same Board; they stay valid as long
/// as that board lives. Operations that the graph cannot perform throw GenerationError.
class Point {
public:
    /// Row first, as the board matrix is addressed [IndexY][IndexX].
    Point(int32_t indexY, int32_t indexX) : indexX(indexX), indexY(indexY) {}

    int32_t IndexX() const { return indexX; }
    int32_t IndexY() const { return indexY; }

    /// The linked neighbour in that direction, or null.
    Point* Link(Direction direction) const { return links[static_cast<size_t>(direction)]; }
    Point* Left() const { return Link(Direction::Left); }
    Point* Right() const { return Link(Direction::Right); }
    Point* Top() const { return Link(Direction::Top); }
    Point* Bottom() const { return Link(Direction::Bottom); }
    /// The four link slots in visiting order, null where there is no link.
    const std::array<Point*, 4>& Links() const { return links; }

    int32_t GetConnectionCount() const { return connectionCount; }
    /// Exactly one link: the end of a path.
    bool IsEndPoint() const { return GetConnectionCount() == 1; }
    /// The linked neighbours, Left, Right, Top, Bottom.
    NeighborPoints GetConnectedPoints() const;
    /// The first linked neighbour that is not `point`; throws when there is none.
    Point& GetFirstOtherConnectedPoint(const Point& point) const;

    /// Links both points by their relative position: same row means Left/Right, same column Top/Bottom.
    /// Throws for the same cell or a diagonal; adjacency itself is the caller's promise.
    void ConnectWith(Point& other);

    /// Whether this point already holds two dangling ends and `relativeTo`, one of its neighbours with
    /// two links, would become a third. Throws when `relativeTo` has exactly one link.
    bool IsDeadEndIfRemovedConnection(const Point& relativeTo) const;
    /// Whether the link to `nearPoint` may be cut without stranding a point or leaving a point with three
    /// dangling ends. False for no point and for a neighbour with a single link.
    bool CheckForRemovable(const Point* nearPoint) const;
    /// More than one link, and at least one of them may be cut.
    bool CouldRemoveConnection() const;
    /// Cuts one removable link, chosen with random.Next(count) among the removable ones in visiting order,
    /// and returns the neighbour it was cut from. Null, with nothing changed and nothing drawn, when no
    /// link may be cut.
    Point* RemoveRandomConnection(SeededRandom& random);

    /// One LetterPosition(IndexX, IndexY) per point, in order.
    static std::vector<LetterPosition> PointsToLevelPositions(std::span<Point* const> points);

    PointCoordinates TopPointCoordinates() const { return {indexX, indexY - 1}; }
    PointCoordinates BottomPointCoordinates() const { return {indexX, indexY + 1}; }
    PointCoordinates LeftPointCoordinates() const { return {indexX - 1, indexY}; }
    PointCoordinates RightPointCoordinates() const { return {indexX + 1, indexY}; }

private:
    void SetLink(size_t side, Point* point);

    void Connect(Direction direction, Point& other);
    /// Cuts the link on both sides; returns the former neighbour.
    Point& Disconnect(Direction direction);

    int32_t indexX;
    int32_t indexY;
    std::array<Point*, 4> links{};
    int32_t connectionCount = 0;  // the non-null links; read at every step of the link removal
};

}  // namespace glyphora
