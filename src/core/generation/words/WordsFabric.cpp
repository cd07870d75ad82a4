/*
 * Turns the rows of a composed board into words, one per row and in row order. Pack-word rows take
 * the given pack word; the others draw from the dictionary list of their length until a word is
 * neither on the level, nor the pack word, nor filtered. The difficulty gradation decides how far
 * into that list a draw may reach. Whatever cannot be filled ends in a WordFillingError, so no
 * partly filled level is returned.
 */
#include "core/generation/words/WordsFabric.h"

#include "core/generation/Point.h"
#include "core/generation/SeededRandom.h"
#include "core/generation/words/WordFillingError.h"
#include "core/generation/words/WordsRandomHolder.h"
#include "core/words/WordsDataManager.h"
#include "data/ports/CrashReporter.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <utility>

namespace glyphora {
namespace {

// Length is counted in UTF-16 code units, one per cell of the row. A missing pack word fails in
// the same way as one of the wrong length.
void ThrowUnlessPackWordFits(const Row& row, std::optional<std::u16string_view> packWord) {
    if (!packWord || static_cast<int32_t>(packWord->size()) != row.Length()) {
        throw WordFillingError(WordFillingFailure::PackWordRowMismatch, "");
    }
}

void ThrowUnlessWordsOfLength(int32_t length) {
    if (!WordsDataManager::Instance().ContainsWordsForAmount(length)) {
        throw WordFillingError(WordFillingFailure::NoWordsForLength,
                               "There is no words for " + std::to_string(length) + " length!");
    }
}

// Ends the draw loop for both kinds of refusal, repeated words and forbidden ones. The report and
// the log entry are written before the throw, so they exist even if the caller swallows the error.
[[noreturn]] void FailNoNewWord(const LevelWord& lastDrawn, CrashReporter& crashReporter) {
    const std::string message = "ANR. WordsFabric.FillLevel. Can not find new word for " +
                                std::to_string(lastDrawn.Word().size()) +
                                ". Last found: " + ToUtf8(lastDrawn.Word());
    crashReporter.LogException(message);
    Log::Error(message);
    throw WordFillingError(WordFillingFailure::NoNewWordFound, message);
}

LevelWord DrawNewWord(const Row& row, float wordsDifficulty, std::optional<std::u16string_view> packWord,
                      WordsRandomHolder& randomHolder, std::span<const LevelWord> levelWords,
                      std::span<const std::u16string> filteredWords, CrashReporter& crashReporter) {
    // Checked before asking for the length's generator, which exists only inside the dictionary's lengths.
    ThrowUnlessWordsOfLength(row.Length());
    // The two counters run separately and are not reset between draws, so the loop ends after at
    // most twice the limit plus one refused draws.
    int32_t duplicates = 0;
    int32_t rejected = 0;
    while (true) {
        // Held by reference so that each retry advances the holder's generator; a copy would
        // produce the same refused word again.
        SeededRandom& random = randomHolder.GetRandomForWordLength(row.Length());
        LevelWord candidate = WordsFabric::GetLevelWord(row, wordsDifficulty, packWord, random);
        if (WordsFabric::IsWordInList(levelWords, candidate.Word())) {
            // Counting before comparing tolerates exactly as many duplicates as the limit; the
            // next one fails.
            if (++duplicates > WordsFabric::DUPLICATE_DRAWS_LIMIT) {
                FailNoNewWord(candidate, crashReporter);
            }
        } else if ((packWord && candidate.WordEquals(*packWord)) ||
                   WordsFabric::IsFiltered(filteredWords, candidate.Word())) {
            if (++rejected > WordsFabric::DUPLICATE_DRAWS_LIMIT) {
                FailNoNewWord(candidate, crashReporter);
            }
        } else {
            return candidate;
        }
    }
}

}  // namespace

std::vector<LevelWord> WordsFabric::FillLevel(std::span<const Row> rows, int32_t difficultyGradation,
                                              std::optional<std::u16string_view> packWord,
                                              WordsRandomHolder& randomHolder,
                                              std::span<const std::u16string> filteredWords,
                                              CrashReporter& crashReporter) {
    // Every pack-word row is checked before anything is drawn, so a mismatch fails the same way wherever it
    // is.
    for (const Row& row : rows) {
        if (row.IsPackWord()) {
            // The later pass dereferences packWord without a test and relies on this check.
            ThrowUnlessPackWordFits(row, packWord);
        }
    }
    const float wordsDifficulty = static_cast<float>(difficultyGradation) * WORDS_DIFFICULTY_FACTOR;
    std::vector<LevelWord> levelWords;
    levelWords.reserve(rows.size());
    for (const Row& row : rows) {
        if (row.IsPackWord()) {
            levelWords.push_back(
                LevelWord(std::u16string(*packWord), Point::PointsToLevelPositions(row.Points())));
        } else {
            // Receives the words placed so far, so earlier rows restrict later ones and the order
            // of the rows affects the result.
            levelWords.push_back(DrawNewWord(row, wordsDifficulty, packWord, randomHolder, levelWords,
                                             filteredWords, crashReporter));
        }
    }
    return levelWords;
}

// Builds the word for either kind of row. It repeats the pack-word check because it can also be
// called without going through FillLevel.
LevelWord WordsFabric::GetLevelWord(const Row& row, float wordsDifficulty,
                                    std::optional<std::u16string_view> packWord, SeededRandom& random) {
    std::u16string word;
    if (row.IsPackWord()) {
        ThrowUnlessPackWordFits(row, packWord);
        word = *packWord;
    } else {
        word = GetWordForRow(row.Length(), wordsDifficulty, random);
    }
    return LevelWord(std::move(word), Point::PointsToLevelPositions(row.Points()));
}

std::u16string WordsFabric::GetWordForRow(int32_t pointsCount, float wordsDifficulty, SeededRandom& random) {
    ThrowUnlessWordsOfLength(pointsCount);
    const std::vector<std::u16string>& list = WordsDataManager::Instance().GetWordsByLength(pointsCount);
    // The floor keeps a low gradation from shrinking the choice to almost nothing; a share of 0
    // would give a limit of 0.
    const float share = std::max(wordsDifficulty, MIN_WORDS_SPREAD);
    const int32_t count = static_cast<int32_t>(list.size());
    // A gradation above the last one would reach past the list; it reaches the whole list instead.
    const int32_t limit = std::min(static_cast<int32_t>(share * static_cast<float>(count)), count);
    // Draws among the first entries only: with 200 words and a share of 0.25 the limit is 50, so
    // the rest of the list stays out of reach.
    return list[static_cast<size_t>(random.Next(0, limit))];
}

// False for an empty list, so the first row filled can never count as a duplicate.
bool WordsFabric::IsWordInList(std::span<const LevelWord> levelWords, std::u16string_view checkWord) {
    return std::any_of(levelWords.begin(), levelWords.end(),
                       [&](const LevelWord& word) { return word.WordEquals(checkWord); });
}

// Compares code unit by code unit, so a filtered word has to match the dictionary's spelling and
// case exactly.
bool WordsFabric::IsFiltered(std::span<const std::u16string> filtered, std::u16string_view rowWord) {
    return std::find(filtered.begin(), filtered.end(), rowWord) != filtered.end();
}

}  // namespace glyphora
