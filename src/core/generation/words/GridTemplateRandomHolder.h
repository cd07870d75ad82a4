#pragma once

#include "core/generation/LevelDescriptor.h"
#include "core/generation/SeededRandom.h"

#include <cstdint>
#include <string_view>

namespace glyphora {

/// The board-layout generator of one pack level, seeded from the pack id, the level's global number and
/// the board's size and word limits, so a level always gets the same board. Made for one composition.
class GridTemplateRandomHolder {
public:
    /// Seed = the first non-excluded draw of SeededRandom(StableStringHash(packId) + levelNumber + dimension
    /// + minimum word size + maximum word size), wrapping at 32 bits. Writes "Take S as grid template random
    /// seed" to the debug log.
    GridTemplateRandomHolder(std::string_view packId, int32_t levelNumber,
                             const StaticLevelDescriptor& descriptor);

    /// The generator that drives the whole row generation of the level; valid as long as the holder.
    SeededRandom& NonFilterRandom() { return nonFilterRandom; }

private:
    SeededRandom nonFilterRandom;
};

}  // namespace glyphora
