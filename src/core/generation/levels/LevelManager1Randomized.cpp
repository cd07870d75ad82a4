/*
 * Takes the board entry of the linear difficulty and shifts only its dimension, using a generator
 * seeded from the player and the global level. The result is repeatable as long as the player's id
 * and the table entry stay the same. RandomizedDescriptor takes the acceleration as an argument,
 * so a derived type can pass in the value it holds itself.
 */
#include "core/generation/levels/LevelManager1Randomized.h"

#include "core/generation/SeededRandom.h"
#include "core/generation/StableStringHash.h"
#include "core/generation/levels/LevelManager1.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <string>

namespace glyphora {
namespace {

ReadOncePerRun<float> acceleration{&LevelManager1::ReadDifficultAcceleration};

}  // namespace

LevelDescriptor LevelManager1Randomized::GetLevelDescriptor(std::string_view packId) {
    return RandomizedDescriptor(packId, acceleration.Get());
}

int32_t LevelManager1Randomized::PlayerLevelHash(int32_t globalLevel) {
    // The underscore keeps the two parts distinct: id "1" at level 23 and id "12" at level 3 give
    // different texts.
    return StableStringHash(ToUtf16(DataManager::UserID() + "_" + std::to_string(globalLevel)));
}

int32_t LevelManager1Randomized::DimensionOffset(int32_t tableDimen, SeededRandom& random) {
    if (tableDimen <= 5) {
        // The upper bound of Next is exclusive, so this draws −1, 0 or 1.
        return random.Next(-1, 2);
    }
    if (tableDimen == 6) {
        return random.Next(-1, 3);
    }
    return random.Next(-2, 3);
}

LevelDescriptor LevelManager1Randomized::RandomizedDescriptor(std::string_view packId, float acceleration) {
    const int32_t globalLevel = PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId);
    const float localDifficulty = LevelManager1::LocalDifficulty(globalLevel, acceleration);
    const StaticLevelDescriptor entry = GetStaticLevelDescriptor(localDifficulty);
    SeededRandom random(PlayerLevelHash(globalLevel));
    // The clamp absorbs offsets that leave the range: a table size of 3 with offset −1 stays 3,
    // and 8 with offset 2 becomes 9.
    const int32_t boardDimen = std::clamp(entry.BoardDimen() + DimensionOffset(entry.BoardDimen(), random),
                                          MIN_BOARD_DIMEN, MAX_BOARD_DIMEN);
    return LevelDescriptor(boardDimen, entry.GetWordSizeLimits(), GetDifficultyGradation(localDifficulty),
                           GetWordListSeedSalt(globalLevel));
}

}  // namespace glyphora
