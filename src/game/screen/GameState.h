#pragma once

#include <cstdint>

namespace glyphora {

/// What the game screen plays: a pack level or the daily level.
enum class GameState : int32_t { Regular = 0, Daily = 1 };

}  // namespace glyphora
