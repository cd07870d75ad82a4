/*
 * Finds the direction facing a given one through a small lookup table.
 */
#include "game/board/Connection.h"

#include <array>

namespace glyphora {

Connection ConnectionExtensions::Opposite(Connection connection) {
    // Indexed by value - 1: RIGHT (4) reads entry 3, which holds 8, LEFT.
    static constexpr std::array<uint32_t, 8> OPPOSITES{2, 1, 0, 8, 0, 0, 0, 4};
    const auto value = static_cast<uint32_t>(connection);
    return value >= 1 && value <= OPPOSITES.size() ? static_cast<Connection>(OPPOSITES[value - 1])
                                                   : Connection::NONE;
}

}  // namespace glyphora
