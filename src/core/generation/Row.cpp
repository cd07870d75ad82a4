/*
 * Reads linked cells as rows and joins rows end to end. FromPoint finds an end of the path and
 * collects the cells from there; ConnectRows picks the orientation in which two rows touch, links
 * them on the board and returns a new row. Both rely on links that form simple paths. A row caches
 * the joinable points beside its two ends, and these lists go stale when links near them change,
 * until UpdateConnectableRowPoints is called.
 */
#include "core/generation/Row.h"

#include "core/generation/GenerationError.h"

#include <algorithm>
#include <utility>

namespace glyphora {
namespace {

bool Contains(std::span<Point* const> points, const Point* point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

}  // namespace

Row::Row(std::vector<Point*> points, Board& board) : points(std::move(points)) {
    UpdateConnectableRowPoints(board);
}

NeighborPoints Row::GetConnectableRowPoints(const Point& point, Board& board,
                                            std::span<Point* const> pointsInRow) {
    NeighborPoints connectable;
    for (const Direction side : DIRECTIONS) {
        if (point.Link(side) != nullptr) {
            continue;
        }
        Point* neighbour = board.CellNextTo(point, side);
        // The row's own far end is left out, or the row could be closed into a loop: on a 2×2
        // board a U-shaped row of four has adjacent but unlinked ends.
        if (neighbour != nullptr && neighbour->IsEndPoint() && !Contains(pointsInRow, neighbour)) {
            connectable.Add(neighbour);
        }
    }
    return connectable;
}

std::optional<Row> Row::FromPoint(Point& point, Board& board) {
    if (point.GetConnectionCount() > 2) {
        throw GenerationError("a path point has more than two links");
    }
    // No valid path is longer than the board; a longer walk means links that do not form paths.
    const size_t maxLength = board.Points().size();

    // The starting cell fixes the reading direction. An end point is read from itself; from a cell
    // inside the path the walk follows its first link in visiting order, so the end on that side
    // becomes the first cell.
    Point* start = &point;
    if (!point.IsEndPoint()) {
        const NeighborPoints connected = point.GetConnectedPoints();
        if (connected.empty()) {
            throw GenerationError("a point without links is no path");
        }
        const Point* previous = &point;
        Point* current = connected[0];
        size_t steps = 1;
        while (!current->IsEndPoint()) {
            if (current == &point) {
                return std::nullopt;  // went round a closed loop: there is no end to read from
            }
            // The loop test above must come first: a loop over all 4 cells of a 2×2 board returns
            // to its start at step 4, which is still within the limit. The limit catches walks
            // that pass a cell with three links and circle without meeting the start again.
            if (++steps > maxLength) {
                throw GenerationError("path walk does not end");
            }
            Point* next = &current->GetFirstOtherConnectedPoint(*previous);
            previous = current;
            current = next;
        }
        start = current;
    }

    std::vector<Point*> path;
    path.reserve(4);  // most paths right after the link removal are this short
    path.push_back(start);
    const Point* previous = start;
    Point* current = start->GetConnectedPoints()[0];
    path.push_back(current);
    while (!current->IsEndPoint()) {
        if (path.size() >= maxLength) {
            throw GenerationError("path walk does not end");
        }
        Point* next = &current->GetFirstOtherConnectedPoint(*previous);
        previous = current;
        current = next;
        path.push_back(current);
    }
    return Row(std::move(path), board);
}

void Row::ThrowIfRowDontConnected(const Row& row) const {
    if (connectablePointsStart.Contains(&row.First()) || connectablePointsStart.Contains(&row.Last()) ||
        connectablePointsEnd.Contains(&row.First()) || connectablePointsEnd.Contains(&row.Last())) {
        return;
    }
    throw GenerationError("rows do not touch");
}

int32_t Row::GetSizeForConnectedRows(const Row& row) const {
    ThrowIfRowDontConnected(row);
    return Length() + row.Length();
}

// The cells of this row come first in the result, reversed when its start is the joint, so the
// joint lies at indexes Length() - 1 and Length(), where GenerateRows looks for it. For example, A
// B C joined at A to D E gives C B A D E. If the rows touch in several ways, the first matching
// case wins, so reordering the cases changes the boards produced.
Row Row::ConnectRows(const Row& other, Board& board) const {
    ThrowIfRowDontConnected(other);
    std::vector<Point*> joined;
    joined.reserve(points.size() + other.points.size());
    const auto appendReversed = [&joined](const std::vector<Point*>& list) {
        joined.insert(joined.end(), list.rbegin(), list.rend());
    };
    const auto appendInOrder = [&joined](const std::vector<Point*>& list) {
        joined.insert(joined.end(), list.begin(), list.end());
    };
    if (connectablePointsStart.Contains(&other.First())) {
        appendReversed(points);
        appendInOrder(other.points);
        First().ConnectWith(other.First());
    } else if (connectablePointsStart.Contains(&other.Last())) {
        appendReversed(points);
        appendReversed(other.points);
        First().ConnectWith(other.Last());
    } else if (connectablePointsEnd.Contains(&other.First())) {
        appendInOrder(points);
        appendInOrder(other.points);
        Last().ConnectWith(other.First());
    } else {
        appendInOrder(points);
        appendReversed(other.points);
        Last().ConnectWith(other.Last());
    }
    return Row(std::move(joined), board);
}

void Row::UpdateConnectableRowPoints(Board& board) {
    connectablePointsStart = GetConnectableRowPoints(First(), board, points);
    connectablePointsEnd = GetConnectableRowPoints(Last(), board, points);
}

// The chain must not be empty. Each join consults the lists of the row built so far, which its
// constructor has just refreshed; from the later rows it needs just their points, so their own
// lists may be stale. Links made before a failing join stay on the board.
std::optional<Row> Row::ConnectChainOfRows(std::span<Row* const> chain, Board& board) {
    try {
        Row joined = *chain.front();
        for (size_t i = 1; i < chain.size(); ++i) {
            joined = joined.ConnectRows(*chain[i], board);
        }
        return joined;
    } catch (const GenerationError&) {
        return std::nullopt;
    }
}

// Reversing moves no cell and changes no link, so swapping the two lists is enough and no board is
// needed.
void Row::FlipPoints() {
    std::reverse(points.begin(), points.end());
    std::swap(connectablePointsStart, connectablePointsEnd);
}

bool Row::ContainsPointWithCoordinates(int32_t x, int32_t y) const {
    return std::any_of(points.begin(), points.end(),
                       [x, y](const Point* point) { return point->IndexX() == x && point->IndexY() == y; });
}

}  // namespace glyphora
