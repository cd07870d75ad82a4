/*
 * Fills the board row by row, so the point of cell (y, x) sits at y * width + x, the index that At
 * and ScanIndex compute.
 */
#include "core/generation/Board.h"

#include <stdexcept>

namespace glyphora {

Board::Board(int32_t height, int32_t width) : height(height), width(width) {
    if (height < 0 || width < 0) {
        throw std::invalid_argument("board size must not be negative");
    }
    // Widening before the multiplication avoids int32_t overflow.
    points.reserve(static_cast<size_t>(height) * static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            points.emplace_back(y, x);
        }
    }
}

}  // namespace glyphora
