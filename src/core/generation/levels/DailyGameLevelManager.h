#pragma once

#include "core/generation/levels/AbstractLevelManager.h"

namespace glyphora {

/// The daily game's fixed descriptor: the largest board, long words, middle difficulty. Not in the
/// composer's registry; reads no manager-specific remote values.
class DailyGameLevelManager : public AbstractLevelManager {
public:
    static constexpr int32_t DAILY_GAME_WIDTH = 10;
    static constexpr int32_t DAILY_GAME_WORD_MIN = 4;
    static constexpr int32_t DAILY_GAME_WORD_MAX = 12;
    static constexpr float DAILY_GAME_WORD_DIFFICULTY = 0.5F;

    /// Board 10, words from 4 to the smaller of 12 and the longest game word of the loaded dictionary
    /// (WordsDataManager::Instance(); std::out_of_range when it holds no game words), the gradation of
    /// DAILY_GAME_WORD_DIFFICULTY, salt 0. The pack id is not used.
    LevelDescriptor GetLevelDescriptor(std::string_view packId) override;
    std::string_view LevelManagerId() const override { return "lm_daily"; }
};

}  // namespace glyphora
