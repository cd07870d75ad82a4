#pragma once

#include "core/generation/SeededRandom.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace glyphora {

/// The word generators of one pack level: one independent generator per word length, so the word drawn for
/// a row depends only on the level's seed and on how many words of that length were drawn before it.
/// Made for one composition, after the dictionary (WordsDataManager::Instance()) is loaded.
class WordsRandomHolder {
public:
    /// Seed = the first non-excluded draw of SeededRandom(seedSalt + StableStringHash(packId) + levelNumber
    /// + wordsDifficultyGradation), wrapping at 32 bits, written to the debug log as "Take S as words fabric
    /// random seed". From a generator of that seed, one draw per game-word length of the dictionary, from
    /// the shortest to the longest, seeds that length's generator. Throws std::out_of_range when the
    /// dictionary holds no game words.
    WordsRandomHolder(std::string_view packId, int32_t levelNumber, int32_t wordsDifficultyGradation,
                      int32_t seedSalt);
    virtual ~WordsRandomHolder() = default;

    /// The generator of that word length, valid as long as the holder. Throws std::out_of_range for a length
    /// outside the dictionary's shortest to longest game word.
    virtual SeededRandom& GetRandomForWordLength(int32_t length);

protected:
    /// A holder without generators, for kinds that make their own.
    WordsRandomHolder() = default;

private:
    std::map<int32_t, SeededRandom> wordLengthRandomDictionary;
};

}  // namespace glyphora
