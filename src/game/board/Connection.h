#pragma once

#include <cstdint>
#include <map>

namespace glyphora {

/// The directions in which a cell is joined to a neighbour of the same word, as a flag set. Directions
/// are board directions: TOP is the previous row, LEFT the previous column.
enum class Connection : uint32_t {
    NONE = 0,
    TOP = 1,
    BOTTOM = 2,
    RIGHT = 4,
    LEFT = 8,
    ALL = 15,
};

constexpr Connection operator|(Connection a, Connection b) {
    return static_cast<Connection>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr Connection operator&(Connection a, Connection b) {
    return static_cast<Connection>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr Connection operator~(Connection a) {
    return static_cast<Connection>(~static_cast<uint32_t>(a) & 15u);
}

/// The neighbours' own connections by the direction in which they lie; a missing entry is no neighbour.
using AdjacentConnections = std::map<Connection, Connection>;

struct ConnectionExtensions {
    /// TOP <-> BOTTOM and RIGHT <-> LEFT; every other value (NONE, combinations, ALL) gives NONE.
    static Connection Opposite(Connection connection);
    /// True when every bit of `flags` is in `value` (so NONE is set in anything).
    static constexpr bool IsSet(Connection value, Connection flags) { return (value & flags) == flags; }
};

}  // namespace glyphora
