#include "game/board/CellSpriteTables.h"

#include <bit>

namespace glyphora {
namespace {

// One quarter lies between a vertical direction (TOP or BOTTOM) and a horizontal one (LEFT or RIGHT).
// Its ten sprites, by case: neither join; the vertical join only (plain, with both neighbours turning
// into the diagonal cell, with the vertical neighbour alone turning); the horizontal join only (plain,
// both, horizontal neighbour alone); both joins (vertical neighbour turns, horizontal neighbour turns,
// neither).
struct QuarterNames {
    const char* neither;
    const char* verticalPlain;
    const char* verticalBoth;
    const char* verticalTurn;
    const char* horizontalPlain;
    const char* horizontalBoth;
    const char* horizontalTurn;
    const char* elbowVerticalTurns;
    const char* elbowHorizontalTurns;
    const char* elbowPlain;
};

Connection Neighbour(const AdjacentConnections* adjacent, Connection direction) {
    if (adjacent == nullptr) {
        return Connection::NONE;
    }
    const auto found = adjacent->find(direction);
    return found == adjacent->end() ? Connection::NONE : found->second;
}

bool HasNeighbour(const AdjacentConnections* adjacent, Connection direction) {
    return adjacent != nullptr && adjacent->contains(direction);
}

bool NeighbourHas(const AdjacentConnections* adjacent, Connection direction, Connection flag) {
    return ConnectionExtensions::IsSet(Neighbour(adjacent, direction), flag);
}

// The two "both joins" rows test their neighbours in a different order in different quarters:
// `verticalFirst` says whether the vertical neighbour is asked first.
std::string Choose(Connection own, const AdjacentConnections* adjacent, Connection vertical,
                   Connection horizontal, const QuarterNames& names, bool verticalFirst) {
    const uint32_t value = static_cast<uint32_t>(own);
    if ((value & ~15u) != 0) {
        return {};
    }
    const bool hasVertical = ConnectionExtensions::IsSet(own, vertical);
    const bool hasHorizontal = ConnectionExtensions::IsSet(own, horizontal);
    // Three or four joins are not in the table.
    if (std::popcount(value) > 2) {
        return {};
    }
    const bool verticalTurns = NeighbourHas(adjacent, vertical, horizontal);
    const bool horizontalTurns = NeighbourHas(adjacent, horizontal, vertical);
    if (!hasVertical && !hasHorizontal) {
        return names.neither;
    }
    if (hasVertical && !hasHorizontal) {
        if (!verticalTurns) {
            return names.verticalPlain;
        }
        return HasNeighbour(adjacent, horizontal) && horizontalTurns ? names.verticalBoth
                                                                     : names.verticalTurn;
    }
    if (!hasVertical) {
        if (!horizontalTurns) {
            return names.horizontalPlain;
        }
        return HasNeighbour(adjacent, vertical) && verticalTurns ? names.horizontalBoth
                                                                 : names.horizontalTurn;
    }
    // Both joins: value is exactly vertical | horizontal here, since two joins at most.
    if (verticalFirst) {
        if (verticalTurns) {
            return names.elbowVerticalTurns;
        }
        return horizontalTurns ? names.elbowHorizontalTurns : names.elbowPlain;
    }
    if (horizontalTurns) {
        return names.elbowHorizontalTurns;
    }
    return verticalTurns ? names.elbowVerticalTurns : names.elbowPlain;
}

constexpr QuarterNames TOP_LEFT{"1", "2", "5", "8", "3", "6", "10", "4", "7", "9"};
constexpr QuarterNames TOP_RIGHT{"11", "12", "15", "18", "13", "16", "20", "14", "17", "19"};
constexpr QuarterNames BOTTOM_LEFT{"21", "22", "24", "30", "23", "27", "28", "25", "26", "29"};
constexpr QuarterNames BOTTOM_RIGHT{"31", "32", "34", "40", "33", "37", "38", "35", "36", "39"};

}  // namespace

QuarterSpriteNames ChooseQuarterSprites(Connection own, const AdjacentConnections* adjacent) {
    QuarterSpriteNames names;
    names.topRight = Choose(own, adjacent, Connection::TOP, Connection::RIGHT, TOP_RIGHT, false);
    names.bottomRight = Choose(own, adjacent, Connection::BOTTOM, Connection::RIGHT, BOTTOM_RIGHT, true);
    names.bottomLeft = Choose(own, adjacent, Connection::BOTTOM, Connection::LEFT, BOTTOM_LEFT, true);
    names.topLeft = Choose(own, adjacent, Connection::TOP, Connection::LEFT, TOP_LEFT, true);
    return names;
}

std::size_t ChooseSimplifiedSprite(bool showingRight, bool showingBottom) {
    if (showingRight && showingBottom) {
        return 1;
    }
    if (showingBottom) {
        return 2;
    }
    return showingRight ? 3 : 0;
}

}  // namespace glyphora
