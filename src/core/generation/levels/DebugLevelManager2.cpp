/*
 * Replays the inherited pack formula level by level over an invented catalogue. The loop stores
 * the simulated pack, progress and size in the fields and then calls PackDescriptor, which reads
 * them back through the three overridden getters. The fields must therefore be set before that
 * call, and they keep the values of the last simulated level afterwards.
 */
#include "core/generation/levels/DebugLevelManager2.h"

#include "core/generation/levels/LevelManagersConfig.h"
#include "engine/log/Log.h"

#include <string>

namespace glyphora {
namespace {

// A once-per-run copy of its own, separate from the one LevelManager2 keeps.
ReadOncePerRun<LevelManager2::Settings> settings{&LevelManager2::ReadSettings};

}  // namespace

LevelDescriptor DebugLevelManager2::GetLevelDescriptor(std::string_view packId) {
    const Settings& values = settings.Get();
    LevelDescriptor descriptor;
    int32_t globalLevel = 0;
    for (int32_t pack = 0; pack < SIMULATED_PACKS; ++pack) {
        const int32_t levelsAmount = getPackLevelAmount(pack);
        for (int32_t level = 0; level < levelsAmount; ++level) {
            packNumber = pack;
            packProgress = level;
            packLevelsAmount = levelsAmount;
            descriptor = PackDescriptor(packId, GetWordListSeedSalt(globalLevel), values);
            if (DebugLog::IsEnabled()) {
                DebugLog::Write("LM2 Info for pack " + std::to_string(pack) + " | level " +
                                std::to_string(level) + " | levelAmount " + std::to_string(levelsAmount) +
                                " | globalLevel " + std::to_string(globalLevel) + " :\n" +
                                descriptor.ToString());
            }
            // Counts on across packs: pack 0 takes 0 to 5, pack 1 takes 6 to 13, and the last of
            // the 994 levels is 993.
            ++globalLevel;
        }
    }
    return descriptor;
}

int32_t DebugLevelManager2::GetPackNumber(std::string_view) {
    return packNumber;
}

int32_t DebugLevelManager2::GetPackProgress(std::string_view) {
    return packProgress;
}

int32_t DebugLevelManager2::GetPackLevelsAmount(std::string_view) {
    return packLevelsAmount;
}

int32_t DebugLevelManager2::getPackLevelAmount(int32_t pack) {
    if (pack == 0) {
        return 6;
    }
    return pack == 1 ? 8 : 10;
}

}  // namespace glyphora
