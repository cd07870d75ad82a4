/*
 * Answers one constant board whose longest word is also capped by the loaded dictionary: if its
 * longest game word has 9 letters, the limits are 4 to 9.
 */
#include "core/generation/levels/DailyGameLevelManager.h"

#include "core/words/WordsDataManager.h"

#include <algorithm>

namespace glyphora {

LevelDescriptor DailyGameLevelManager::GetLevelDescriptor(std::string_view) {
    const int32_t longestWord = WordsDataManager::Instance().GetMaxWordSize();
    return LevelDescriptor(DAILY_GAME_WIDTH,
                           WordSizeLimits(DAILY_GAME_WORD_MIN, std::min(DAILY_GAME_WORD_MAX, longestWord)),
                           GetDifficultyGradation(DAILY_GAME_WORD_DIFFICULTY), 0);
}

}  // namespace glyphora
