/*
 * Computes a block of equal cells, aligns it in the padded rectangle and gives each active child
 * one cell. The start corner only mirrors the column and row numbers, so the block itself stays
 * put.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/node/Node.h"

namespace glyphora {

void GridLayout::PlaceChildren() {
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    const int count = static_cast<int>(children.size());
    const int columns = std::min(std::max(columnCount, 1), count);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. Columns are at least 1 here,
    // so the division holds.
    const int rows = (count + columns - 1) / columns;
    const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};

    const Rect own = GetNode().LocalRect();
    const Vec2 room{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
    const Vec2 fractions = AlignmentFractions(childAlignment);
    // A block larger than the room makes the difference negative: room 300, block 340 and fraction
    // 0.5 shift it by -20, overhanging both sides equally.
    const Vec2 start{padding.left + (room.x - block.x) * fractions.x,
                     padding.top + (room.y - block.y) * fractions.y};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        const int column = fromRight ? columns - 1 - i % columns : i % columns;
        const int row = fromBottom ? rows - 1 - i / columns : i / columns;
        PlaceChild(*children[static_cast<std::size_t>(i)],
                   Rect{start.x + column * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y),
                        cellSize.x, cellSize.y});
    }
}

}  // namespace glyphora
