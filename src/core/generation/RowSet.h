#pragma once

#include "core/generation/Board.h"
#include "core/generation/Row.h"

#include <deque>
#include <span>
#include <vector>

namespace glyphora {

/// The working rows of one fill, in order, with an index of which row starts or ends on each cell.
///
/// A row's address is its identity. The set keeps every row it was given alive, in place, until it is
/// destroyed (moving the set keeps them in place too), so a Row* stays valid that long even after the
/// row was removed from the order. Order matters: every random choice picks from lists in this order.
/// The index relies on the rows in the order covering distinct cells, as paths of one board do, and on
/// their end cells changing only by FlipPoints (which keeps the pair). Made for one Board; not
/// thread-safe.
class RowSet {
public:
    /// An empty set for rows of `board`, which must outlive it.
    explicit RowSet(const Board& board);

    size_t size() const { return order.size(); }
    bool empty() const { return order.empty(); }
    Row& operator[](size_t index) const { return *order[index]; }
    /// The rows in order.
    std::span<Row* const> Rows() const { return order; }

    /// Adds the row at the end and returns it.
    Row& Append(Row row);
    /// Takes the row out of the order; false when it is not there.
    bool Remove(const Row& row);
    /// The row in the order whose first or last point is `point`, or null.
    Row* RowWithEndAt(const Point& point) const { return endOwners[board->ScanIndex(point)]; }

    /// Moves the rows of the order out, in order, leaving the set empty.
    std::vector<Row> TakeRows();

private:
    void Index(const Row& row, Row* owner);

    const Board* board;
    std::deque<Row> storage;
    std::vector<Row*> order;
    std::vector<Row*> endOwners;
};

}  // namespace glyphora
