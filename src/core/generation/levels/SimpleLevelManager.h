#pragma once

#include "core/generation/levels/AbstractLevelManager.h"

namespace glyphora {

/// The fallback policy: one board size for every level, only the word difficulty rising with the global
/// level at a fixed rate. Used when remote configuration names an unknown manager or generation with the
/// chosen one fails. Reads no manager-specific remote values.
class SimpleLevelManager : public AbstractLevelManager {
public:
    static constexpr int32_t DefaultBoardDimen = 5;
    static constexpr int32_t DefaultMinWordSize = 3;
    static constexpr int32_t DefaultMaxWordSize = 9;
    static constexpr float LevelDifficultAcceleration = 0.0024F;

    /// Board 5, words 3 to 9, the gradation of the global level × LevelDifficultAcceleration, salt 0.
    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    std::string_view LevelManagerId() const override { return "lm_simple"; }
};

}  // namespace glyphora
