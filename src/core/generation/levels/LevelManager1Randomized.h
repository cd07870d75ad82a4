#pragma once

#include "core/generation/levels/AbstractLevelManager.h"

namespace glyphora {

class SeededRandom;

/// The "lm1" difficulty with the board size varied per player: a generator seeded from the player's id and
/// the global level moves the table's dimension by a small offset (wider for larger boards), so the same
/// player always meets the same size on the same level. The word limits stay those of the table entry.
/// Reads "lm1_difficult_acceleration" once per run, at the first use of this type.
class LevelManager1Randomized : public AbstractLevelManager {
public:
    static constexpr int32_t MIN_BOARD_DIMEN = 3;
    static constexpr int32_t MAX_BOARD_DIMEN = 9;

    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    std::string_view LevelManagerId() const override { return "lm1r"; }

    /// StableStringHash of UserID + "_" + the global level in decimal: the seed of the player's variation.
    static int32_t PlayerLevelHash(int32_t globalLevel);
    /// The offset of a table dimension: −1 to 1 up to 5, −1 to 2 for 6, −2 to 2 from 7, one draw.
    static int32_t DimensionOffset(int32_t tableDimen, SeededRandom& random);

protected:
    /// The descriptor for the pack's next level at that acceleration; the salt is GetWordListSeedSalt.
    LevelDescriptor RandomizedDescriptor(std::string_view packId, float acceleration);
};

}  // namespace glyphora
