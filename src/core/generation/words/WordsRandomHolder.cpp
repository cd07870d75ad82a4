/*
 * Turns a level's identity into repeatable random streams: the constructor mixes its inputs into a
 * base generator, draws an accepted seed from it, and lets a second generator seed the per-length
 * ones that GetRandomForWordLength hands out.
 */
#include "core/generation/words/WordsRandomHolder.h"

#include "core/generation/StableStringHash.h"
#include "core/generation/words/RandomFilterUtil.h"
#include "core/words/WordsDataManager.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"

#include <string>

namespace glyphora {

WordsRandomHolder::WordsRandomHolder(std::string_view packId, int32_t levelNumber,
                                     int32_t wordsDifficultyGradation, int32_t seedSalt) {
    SeededRandom base(RandomFilterUtil::WrappingSum(
        {seedSalt, StableStringHash(ToUtf16(packId)), levelNumber, wordsDifficultyGradation}));
    const int32_t seed = RandomFilterUtil::NextNonFilteredSeed(base, WordsRandomFilter::Filter);
    DebugLog::Write("Take " + std::to_string(seed) + " as words fabric random seed");
    SeededRandom main(seed);
    const WordsDataManager& dictionary = WordsDataManager::Instance();
    const int32_t longest = dictionary.GetMaxWordSize();
    // The draws follow ascending length, so a changed shortest length shifts the seed of each
    // length after it.
    for (int32_t length = dictionary.GetMinWordSize(); length <= longest; ++length) {
        wordLengthRandomDictionary.emplace(length, SeededRandom(main.Next()));
    }
}

SeededRandom& WordsRandomHolder::GetRandomForWordLength(int32_t length) {
    // The reference leads into the map, so the caller's draws advance the stored generator.
    return wordLengthRandomDictionary.at(length);
}

}  // namespace glyphora
