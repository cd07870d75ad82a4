#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/board/Connection.h"

namespace glyphora {

/// The sprite names of a four-part cell's quarters; an empty name leaves the quarter without a sprite
/// (three or four joins, which no path gives a cell).
struct QuarterSpriteNames {
    std::string topRight;
    std::string bottomRight;
    std::string bottomLeft;
    std::string topLeft;
    friend bool operator==(const QuarterSpriteNames&, const QuarterSpriteNames&) = default;
};

/// Picks the four quarter sprites ("1" to "40") from the cell's own connections and, where the shape
/// of a join depends on them, its neighbours' connections. `adjacent` may be null (no neighbours known),
/// which is enough when `own` is NONE.
QuarterSpriteNames ChooseQuarterSprites(Connection own, const AdjacentConnections* adjacent);

/// The whole-cell sprite of the simplified cell: 0 no join shown, 1 right and bottom, 2 bottom only,
/// 3 right only.
std::size_t ChooseSimplifiedSprite(bool showingRight, bool showingBottom);

/// The number of quarter sprites and of simplified sprites.
inline constexpr std::size_t QUARTER_SPRITE_COUNT = 40;
inline constexpr std::size_t SIMPLIFIED_SPRITE_COUNT = 4;

}  // namespace glyphora
