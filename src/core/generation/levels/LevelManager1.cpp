/*
 * Turns the global level of the pack's next level into one local difficulty, from which both the
 * board entry and the word gradation are derived. The acceleration is kept in a file-level holder,
 * so a later change of the remote value has no effect during the run.
 */
#include "core/generation/levels/LevelManager1.h"

#include "core/generation/levels/LevelManagersConfig.h"
#include "data/packs/PacksDataManager.h"

namespace glyphora {
namespace {

ReadOncePerRun<float> acceleration{&LevelManager1::ReadDifficultAcceleration};

}  // namespace

LevelDescriptor LevelManager1::GetLevelDescriptor(std::string_view packId) {
    const int32_t globalLevel = PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId);
    const float localDifficulty = LocalDifficulty(globalLevel, acceleration.Get());
    return LevelDescriptor(GetStaticLevelDescriptor(localDifficulty), GetDifficultyGradation(localDifficulty),
                           GetWordListSeedSalt(globalLevel));
}

// At an acceleration of 0.01, level 30 gives 0.3 and level 150 is held at 1.
float LevelManager1::LocalDifficulty(int32_t globalLevel, float acceleration) {
    return Clamp01(acceleration * static_cast<float>(globalLevel));
}

float LevelManager1::ReadDifficultAcceleration() {
    return LevelManagersConfig::GetFloat(DIFFICULT_ACCELERATION_KEY);
}

}  // namespace glyphora
