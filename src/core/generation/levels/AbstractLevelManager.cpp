#include "core/generation/levels/AbstractLevelManager.h"

#include "core/generation/levels/LevelManagersConfig.h"

#include <algorithm>
#include <cmath>

namespace glyphora {
namespace {

// The power in 64 bits, rounded to single precision as every difficulty is kept.
float SinglePow(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace

int32_t AbstractLevelManager::GetWordListSeedSalt(int32_t) const {
    return 0;
}

StaticLevelDescriptor AbstractLevelManager::GetStaticLevelDescriptor(float dec) {
    const float corrected = Clamp01(SinglePow(dec, StaticDescriptorCorrectionExp()));
    // The small lift keeps a difficulty that lands on a step by rounding from falling to the step below.
    const double step = std::floor((static_cast<double>(corrected) + 1e-10) * DescriptorScaleCalculation);
    const int32_t last = static_cast<int32_t>(StaticLevelDescriptors.size()) - 1;
    return StaticLevelDescriptors[static_cast<size_t>(std::clamp(static_cast<int32_t>(step), 0, last))];
}

int32_t AbstractLevelManager::GetDifficultyGradation(float localDifficulty) {
    const float scaled = Clamp01(SinglePow(localDifficulty, WordDifficultyCorrectionExp())) *
                         static_cast<float>(DIFFICULTY_GRADATIONS_NUMBER);
    return std::clamp(static_cast<int32_t>(scaled) + 1, MIN_DIFFICULTY_GRADATION,
                      DIFFICULTY_GRADATIONS_NUMBER);
}

float AbstractLevelManager::StaticDescriptorCorrectionExp() {
    return LevelManagersConfig::GetFloat(STATIC_DESCRIPTOR_CORRECTION_EXP_KEY);
}

float AbstractLevelManager::WordDifficultyCorrectionExp() {
    return LevelManagersConfig::GetFloat(WORDS_DIFFICULTY_CORRECTION_EXP_KEY);
}

float AbstractLevelManager::Clamp01(float value) {
    if (!(value > 0.0F)) {
        return 0.0F;
    }
    return std::min(value, 1.0F);
}

}  // namespace glyphora
