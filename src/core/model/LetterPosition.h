#pragma once

#include <cstdint>

namespace glyphora {

/// The coordinates of one board cell: x is the row from the top, y the column from the left.
/// Positions have no equality of their own; callers compare X and Y.
class LetterPosition {
public:
    LetterPosition(int32_t x, int32_t y) : x(x), y(y) {}

    int32_t X() const { return x; }
    int32_t Y() const { return y; }

private:
    int32_t x;
    int32_t y;
};

}  // namespace glyphora
