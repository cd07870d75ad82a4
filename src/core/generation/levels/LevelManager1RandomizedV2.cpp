#include "core/generation/levels/LevelManager1RandomizedV2.h"

#include "core/generation/levels/LevelManager1.h"
#include "core/generation/levels/LevelManagersConfig.h"

namespace glyphora {
namespace {

ReadOncePerRun<float> acceleration{&LevelManager1::ReadDifficultAcceleration};

}  // namespace

LevelDescriptor LevelManager1RandomizedV2::GetLevelDescriptor(std::string_view packId) {
    return RandomizedDescriptor(packId, acceleration.Get());
}

int32_t LevelManager1RandomizedV2::GetWordListSeedSalt(int32_t globalLevel) const {
    // C++'s remainder takes the sign of the dividend, which is the variation's definition.
    return PlayerLevelHash(globalLevel) % 3 * SALT_STEP;
}

}  // namespace glyphora
