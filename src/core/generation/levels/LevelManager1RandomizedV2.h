#pragma once

#include "core/generation/levels/LevelManager1Randomized.h"

namespace glyphora {

/// "lm1r" plus a word-list salt per player, so players see different words on the same level. Reads
/// "lm1_difficult_acceleration" once per run, at the first use of this type.
class LevelManager1RandomizedV2 : public LevelManager1Randomized {
public:
    static constexpr int32_t SALT_STEP = 1000;

    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    /// (PlayerLevelHash(globalLevel) remainder 3) × 1000, the remainder taking the hash's sign: one of
    /// −2000, −1000, 0, 1000, 2000.
    int32_t GetWordListSeedSalt(int32_t globalLevel) const override;
    std::string_view LevelManagerId() const override { return "lm1r_v2_seeds"; }
};

}  // namespace glyphora
