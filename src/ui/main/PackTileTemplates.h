#pragma once

#include <string_view>

namespace glyphora {

class Node;

/// The two looks of a pack tile, registered as templates: a regular pack and a time-challenge pack
/// (the violet one). Each builds a PackTile with its body, number badge, fact, description and the
/// three state groups: locked (lock and a muted play button), unlocked (progress and play) and
/// completed (read more, share, reset).
struct PackTileTemplates {
    static constexpr std::string_view DEFAULT_TILE = "PackTile";
    static constexpr std::string_view TIMED_TILE = "TimedPackTile";
    /// Width over height of every tile.
    static constexpr float TILE_ASPECT_RATIO = 500.0f / 212.0f;

    static void BuildDefault(Node& instance);
    static void BuildTimed(Node& instance);
};

}  // namespace glyphora
