#pragma once

#include <cstdint>
#include <limits>

namespace glyphora {

/// Which open scene a root node belongs to. Every opening of a scene gets a fresh id.
using SceneId = uint32_t;
/// Roots made while no scene was open.
constexpr SceneId NO_SCENE = 0;
/// Roots kept across scene changes (World::KeepAcrossScenes).
constexpr SceneId PERSISTENT_SCENE = std::numeric_limits<SceneId>::max();

}  // namespace glyphora
