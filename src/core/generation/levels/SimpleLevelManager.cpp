/*
 * Derives a level's descriptor from its global number alone, with fixed board and word sizes.
 */
#include "core/generation/levels/SimpleLevelManager.h"

#include "data/packs/PacksDataManager.h"

namespace glyphora {

LevelDescriptor SimpleLevelManager::GetLevelDescriptor(std::string_view packId) {
    const int32_t globalLevel = PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId);
    // Level 100 gives 0.24; from level 417 on the product exceeds 1 and the clamp holds it.
    const float localDifficulty = Clamp01(static_cast<float>(globalLevel) * LevelDifficultAcceleration);
    return LevelDescriptor(DefaultBoardDimen, WordSizeLimits(DefaultMinWordSize, DefaultMaxWordSize),
                           GetDifficultyGradation(localDifficulty), 0);
}

}  // namespace glyphora
