#pragma once

#include "core/generation/Point.h"

#include <cstdint>
#include <span>
#include <vector>

namespace glyphora {

/// The generator's board: owns one Point per cell, addressed [IndexY][IndexX], and lists them in scan
/// order (row by row, left to right). Links and rows hold plain pointers to these points, so a board is
/// neither copied nor moved: keep it where it was made (usually behind a unique_ptr) while they are used.
class Board {
public:
    /// A height × width board whose points have no links yet. Throws std::invalid_argument when either
    /// size is negative.
    Board(int32_t height, int32_t width);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    /// The length of a matrix row (number of columns).
    int32_t Width() const { return width; }
    /// The number of matrix rows.
    int32_t Height() const { return height; }

    /// The point of the cell; the caller keeps the indices inside the board.
    Point& At(int32_t indexY, int32_t indexX) { return points[static_cast<size_t>(indexY * width + indexX)]; }
    const Point& At(int32_t indexY, int32_t indexX) const {
        return points[static_cast<size_t>(indexY * width + indexX)];
    }

    /// The point of the cell next to `point` on that side, or null at the edge of the board.
    Point* CellNextTo(const Point& point, Direction side) {
        const int32_t x = point.IndexX();
        const int32_t y = point.IndexY();
        switch (side) {
            case Direction::Left:
                return x > 0 ? &At(y, x - 1) : nullptr;
            case Direction::Right:
                return x < width - 1 ? &At(y, x + 1) : nullptr;
            case Direction::Top:
                return y > 0 ? &At(y - 1, x) : nullptr;
            case Direction::Bottom:
                return y < height - 1 ? &At(y + 1, x) : nullptr;
        }
        return nullptr;
    }

    /// All points in scan order.
    std::span<Point> Points() { return points; }
    std::span<const Point> Points() const { return points; }

    /// The position of a point of this board in scan order.
    size_t ScanIndex(const Point& point) const {
        return static_cast<size_t>(point.IndexY() * width + point.IndexX());
    }

private:
    int32_t height;
    int32_t width;
    std::vector<Point> points;
};

}  // namespace glyphora
