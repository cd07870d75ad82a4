#pragma once

// Small helpers for building generator boards by hand in tests.

#include "core/generation/Board.h"
#include "core/generation/Row.h"

#include <ostream>
#include <vector>

namespace glyphora {

inline void PrintTo(const PointCoordinates& cell, std::ostream* out) {
    *out << "(" << cell.x << "," << cell.y << ")";
}

inline Point& Cell(Board& board, PointCoordinates cell) {
    return board.At(cell.y, cell.x);
}

/// Links the cells one after another, as a path.
inline void LinkPath(Board& board, const std::vector<PointCoordinates>& cells) {
    for (size_t i = 1; i < cells.size(); ++i) {
        Cell(board, cells[i - 1]).ConnectWith(Cell(board, cells[i]));
    }
}

/// A row over the cells in this order (they need not be linked).
inline Row RowOver(Board& board, const std::vector<PointCoordinates>& cells) {
    std::vector<Point*> points;
    for (const PointCoordinates& cell : cells) {
        points.push_back(&Cell(board, cell));
    }
    return Row(std::move(points), board);
}

inline std::vector<PointCoordinates> CellsOf(std::span<Point* const> points) {
    std::vector<PointCoordinates> cells;
    for (const Point* point : points) {
        cells.push_back({point->IndexX(), point->IndexY()});
    }
    return cells;
}

inline std::vector<PointCoordinates> CellsOf(const Row& row) {
    return CellsOf(row.Points());
}

inline std::vector<PointCoordinates> CellsOf(const NeighborPoints& points) {
    return CellsOf(std::span<Point* const>(points.begin(), points.end()));
}

}  // namespace glyphora
