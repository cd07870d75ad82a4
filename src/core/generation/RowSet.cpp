/*
 * Stores rows in a deque, whose elements stay put as it grows, and keeps their order in a separate
 * vector of pointers. Append, Remove and TakeRows update that vector and the end-cell index
 * together, while a removed row stays in storage.
 */
#include "core/generation/RowSet.h"

#include <algorithm>
#include <utility>

namespace glyphora {

RowSet::RowSet(const Board& board) : board(&board), endOwners(board.Points().size(), nullptr) {
    order.reserve(board.Points().size() / 2);
}

Row& RowSet::Append(Row row) {
    Row& stored = storage.emplace_back(std::move(row));
    Index(stored, &stored);
    order.push_back(&stored);
    return stored;
}

bool RowSet::Remove(const Row& row) {
    const auto found = std::find(order.begin(), order.end(), &row);
    if (found == order.end()) {
        return false;
    }
    order.erase(found);
    Index(row, nullptr);
    return true;
}

std::vector<Row> RowSet::TakeRows() {
    std::vector<Row> taken;
    taken.reserve(order.size());
    for (Row* row : order) {
        // Must come before the move: Index reads the row's first and last points, and moving the
        // row out empties its point list.
        Index(*row, nullptr);
        taken.push_back(std::move(*row));
    }
    order.clear();
    return taken;
}

void RowSet::Index(const Row& row, Row* owner) {
    for (const Point* end : {&row.First(), &row.Last()}) {
        Row*& entry = endOwners[board->ScanIndex(*end)];
        // A row taken out clears only its own entries: the row that replaced it may already hold them.
        if (owner != nullptr || entry == &row) {
            entry = owner;
        }
    }
}

}  // namespace glyphora
