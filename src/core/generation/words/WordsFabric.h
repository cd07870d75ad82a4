#pragma once

#include "core/generation/Row.h"
#include "core/model/LevelWord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

class CrashReporter;
class SeededRandom;
class WordsRandomHolder;

/// Puts a word of the loaded dictionary (WordsDataManager::Instance()) into every row of a generated board.
/// Words are drawn uniformly from the first share of each length list, the lists running from the easiest
/// word to the hardest, so the difficulty gradation decides how deep into a list a level reaches.
/// Errors are WordFillingError. Static; main thread only.
class WordsFabric {
public:
    WordsFabric() = delete;

    /// The smallest share of a length list that words are drawn from.
    static constexpr float MIN_WORDS_SPREAD = 0.1F;
    /// The share of a length list added by each gradation step.
    static constexpr float WORDS_DIFFICULTY_FACTOR = 0.2F;
    /// Draws per row allowed to repeat a word already in the level; one more fails the level. Draws rejected
    /// as the pack word or an excluded word have a limit of their own of the same size, so a share made only
    /// of such words fails the same way instead of drawing forever.
    static constexpr int32_t DUPLICATE_DRAWS_LIMIT = 1000;

    /// One LevelWord per row, in row order, letter i on point i of its row. Every pack-word row carries
    /// `packWord`; every other row a game word of its length drawn with randomHolder's generator of that
    /// length from the first difficultyGradation × 0.2 of the list, never a word already in the level, the
    /// pack word or one of `filteredWords` (which may be empty). Pack-word rows draw nothing.
    ///
    /// Throws WordFillingError: PackWordRowMismatch (no message) when a pack-word row's length differs
    /// from the pack word's, or there is no pack word; NoWordsForLength ("There is no words for N length!");
    /// NoNewWordFound ("ANR. WordsFabric.FillLevel. Can not find new word for N. Last found: W", with the
    /// last drawn word and its length) once a row exceeds either draw limit, after reporting the message to
    /// `crashReporter` and logging it as an error.
    static std::vector<LevelWord> FillLevel(std::span<const Row> rows, int32_t difficultyGradation,
                                            std::optional<std::u16string_view> packWord,
                                            WordsRandomHolder& randomHolder,
                                            std::span<const std::u16string> filteredWords,
                                            CrashReporter& crashReporter);

    /// The pack word on a pack-word row, else GetWordForRow of the row's length; positions from the points.
    /// Throws as FillLevel for a pack-word row without a pack word of its length.
    static LevelWord GetLevelWord(const Row& row, float wordsDifficulty,
                                  std::optional<std::u16string_view> packWord, SeededRandom& random);

    /// list[random.Next(0, limit)] of the game words of that length, limit = the larger of wordsDifficulty
    /// and MIN_WORDS_SPREAD times the list's size (single precision, truncated; at most the size), so the
    /// first word when limit is 0. One draw. Throws WordFillingError NoWordsForLength.
    static std::u16string GetWordForRow(int32_t pointsCount, float wordsDifficulty, SeededRandom& random);

    /// Some level word has exactly this text (ordinal comparison).
    static bool IsWordInList(std::span<const LevelWord> levelWords, std::u16string_view checkWord);
    /// The excluded words hold exactly this text.
    static bool IsFiltered(std::span<const std::u16string> filtered, std::u16string_view rowWord);
};

}  // namespace glyphora
