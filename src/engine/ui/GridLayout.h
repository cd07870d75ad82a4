#pragma once

#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace glyphora {

/// Cells of one size in rows of a fixed number of columns, filled row by row from the start corner
/// (the first child takes the start corner, the next one the cell beside it). The block of cells sits
/// in the padded rectangle as childAlignment says; with fewer children than columns the block is only
/// as wide as the children need.
class GridLayout final : public LayoutGroup {
public:
    enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    /// Values below 1 count as 1.
    int columnCount = 1;
    Corner startCorner = Corner::UpperLeft;

    void PlaceChildren() override;
};

}  // namespace glyphora
