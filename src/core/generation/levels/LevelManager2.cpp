/*
 * Computes difficulty from where the pack stands and how much of it is solved; the global level is
 * used for the salt alone. GetLevelDescriptor hands the settings to PackDescriptor, which asks the
 * three virtual pack getters for their numbers and passes them to the static formula. Overriding
 * those getters is enough to run the same formula on other data.
 */
#include "core/generation/levels/LevelManager2.h"

#include "core/generation/levels/LevelManagersConfig.h"
#include "data/packs/PacksDataManager.h"

#include <algorithm>
#include <cmath>

namespace glyphora {
namespace {

ReadOncePerRun<LevelManager2::Settings> settings{&LevelManager2::ReadSettings};

}  // namespace

LevelDescriptor LevelManager2::GetLevelDescriptor(std::string_view packId) {
    const int32_t globalLevel = PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId);
    return PackDescriptor(packId, GetWordListSeedSalt(globalLevel), settings.Get());
}

int32_t LevelManager2::GetPackNumber(std::string_view packId) {
    return PacksDataManager::GetPackIndex(packId);
}

int32_t LevelManager2::GetPackProgress(std::string_view packId) {
    return PacksDataManager::GetPackProgress(packId);
}

int32_t LevelManager2::GetPackLevelsAmount(std::string_view packId) {
    return PacksDataManager::GetPackLevelsAmount(packId);
}

float LevelManager2::LocalDifficulty(int32_t packNumber, int32_t packProgress, int32_t packLevelsAmount,
                                     const Settings& values) {
    // The cap acts before the exponent: with acceleration 0.1 and cap 0.25, pack 3 gives min(0.3,
    // 0.25) = 0.25, and an exponent of 2 makes the base 0.0625.
    const float cappedBase =
        std::min(values.acceleration * static_cast<float>(packNumber), values.lowRestriction);
    const double packBase = std::pow(static_cast<double>(cappedBase), static_cast<double>(values.packExp));
    // Both counts are converted before dividing; an integer quotient would stay 0 until the pack
    // was complete.
    const float solvedShare =
        packLevelsAmount > 0 ? static_cast<float>(packProgress) / static_cast<float>(packLevelsAmount) : 0.0F;
    // The plus one lets pack 0 grow too: half solved at levelAcceleration 0.2 it gets 0.5 × 0.2 ×
    // 1 = 0.1, while pack 3 gets 0.4.
    const float insideGrowth = solvedShare * values.levelAcceleration * static_cast<float>(packNumber + 1);
    const float inside = static_cast<float>(
        std::pow(static_cast<double>(insideGrowth), static_cast<double>(values.insideExp)));
    return Clamp01(static_cast<float>(static_cast<double>(inside) + packBase));
}

LevelManager2::Settings LevelManager2::ReadSettings() {
    // The values are matched to the fields of Settings by position, and since each is a float, a
    // swapped pair would still compile.
    return Settings{LevelManagersConfig::GetFloat(PER_PACK_ACCELERATION_KEY),
                    LevelManagersConfig::GetFloat(PER_PACK_LEVEL_ACCELERATION_KEY),
                    LevelManagersConfig::GetFloat(PER_PACK_EXP_KEY),
                    LevelManagersConfig::GetFloat(PER_PACK_LOW_RESTRICTION_KEY),
                    LevelManagersConfig::GetFloat(PER_PACK_INSIDE_CORRECTION_EXP_KEY)};
}

LevelDescriptor LevelManager2::PackDescriptor(std::string_view packId, int32_t wordListSeedSalt,
                                              const Settings& values) {
    const float localDifficulty =
        LocalDifficulty(GetPackNumber(packId), GetPackProgress(packId), GetPackLevelsAmount(packId), values);
    return LevelDescriptor(GetStaticLevelDescriptor(localDifficulty), GetDifficultyGradation(localDifficulty),
                           wordListSeedSalt);
}

}  // namespace glyphora
