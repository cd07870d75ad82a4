#pragma once

#include <cstdint>

namespace glyphora {

/// Statistics of one level generation, reported with the level-generated analytics event.
struct GeneratedLevelAnalyticData {
    int32_t generatorTries = 0;          ///< board fills attempted
    int32_t resultedGeneratorTries = 0;  ///< fills that produced a valid board
    float levelComplexity = 0.0F;        ///< complexity of the board returned (0 when none)
    // The level's identity (pack, level numbers, descriptor, manager, pack word) joins with the played-level
    // records.
};

}  // namespace glyphora
