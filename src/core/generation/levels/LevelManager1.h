#pragma once

#include "core/generation/levels/AbstractLevelManager.h"

namespace glyphora {

/// The default policy: the local difficulty grows linearly with the global level of the pack's next level,
/// at the rate "lm1_difficult_acceleration" (read once per run, at the first use of this type).
class LevelManager1 : public AbstractLevelManager {
public:
    static constexpr std::string_view DIFFICULT_ACCELERATION_KEY = "lm1_difficult_acceleration";

    /// The table entry and the gradation of the local difficulty; salt GetWordListSeedSalt (0).
    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    std::string_view LevelManagerId() const override { return "lm1"; }

    /// acceleration × globalLevel in single precision, clamped to [0, 1]. Shared by the randomized variants
    /// and the neural manager.
    static float LocalDifficulty(int32_t globalLevel, float acceleration);
    /// "lm1_difficult_acceleration" read now; each manager type of this family keeps it once per run.
    static float ReadDifficultAcceleration();
};

}  // namespace glyphora
