#include "core/generation/SeededRandom.h"
#include "core/generation/StableStringHash.h"
#include "core/generation/words/GridTemplateRandomHolder.h"
#include "core/generation/words/RandomFilterUtil.h"
#include "core/generation/words/WordFillingTestSupport.h"
#include "core/generation/words/WordsRandomHolder.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

struct ExcludedSeed {
    int32_t base;      // a generator seed whose first draw is...
    int32_t excluded;  // ...this excluded value
    bool forWords;     // in the words' list, else in the board layouts'
    int32_t seed;      // the first draw of the base outside that list
};

// Found by searching every seed: each excluded value is the first draw of exactly one non-negative seed.
// The base 775871054 draws two excluded values in a row.
constexpr ExcludedSeed EXCLUDED_SEEDS[] = {
    {775871056, 1991356450, true, 1067267681},  {775871055, 869456631, true, 437155998},
    {775871054, 1895040459, true, 1445700029},  {505653325, 1954527962, true, 899028119},
    {1280684825, 1726840937, true, 1583539482}, {1280684829, 1919472919, true, 1956502567},
    {1280684828, 797573100, true, 1326390884},  {1280684811, 1052629000, false, 1351910508}};

TEST(LevelSeeds, ExcludedDrawsAreSkippedOnlyByTheirOwnList) {
    const std::span<const int32_t> words(WordsRandomFilter::Filter);
    const std::span<const int32_t> layouts(GridTemplateRandomFilter::Filter);
    for (const ExcludedSeed& seed : EXCLUDED_SEEDS) {
        ASSERT_EQ(SeededRandom(seed.base).Next(), seed.excluded);
        SeededRandom skipping(seed.base);
        EXPECT_EQ(RandomFilterUtil::NextNonFilteredSeed(skipping, seed.forWords ? words : layouts), seed.seed)
            << seed.excluded;
        SeededRandom keeping(seed.base);
        EXPECT_EQ(RandomFilterUtil::NextNonFilteredSeed(keeping, seed.forWords ? layouts : words),
                  seed.excluded);
    }
}

// The holders' generators compared by their next draws.
std::vector<int32_t> Draws(SeededRandom& random) {
    std::vector<int32_t> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(random.Next());
    }
    return draws;
}

std::vector<int32_t> DrawsOfSeed(int32_t seed) {
    SeededRandom random(seed);
    return Draws(random);
}

/// The term that makes the listed terms sum to `target`, wrapping at 32 bits.
int32_t MissingTerm(int32_t target, std::initializer_list<int32_t> terms) {
    uint32_t rest = static_cast<uint32_t>(target);
    for (const int32_t term : terms) {
        rest -= static_cast<uint32_t>(term);
    }
    return static_cast<int32_t>(rest);
}

class LevelSeedsTest : public DictionaryTest {
protected:
    LevelSeedsTest() : DictionaryTest({u"cat", u"bear", u"horse"}) {
        DebugLog::SetSink([this](LogLevel, std::string_view line) { debugLines.emplace_back(line); });
    }
    ~LevelSeedsTest() override { DebugLog::SetSink({}); }

    std::vector<std::string> debugLines;
};

TEST_F(LevelSeedsTest, TheLayoutSeedSumsThePackHashTheLevelAndTheBoardAndSkipsItsExcludedSeed) {
    const StaticLevelDescriptor descriptor(7, WordSizeLimits(3, 9));
    const int32_t hash = StableStringHash(u"pack");
    // A level number that brings the sum onto the excluded layout base, wrapping below the 32-bit limit.
    const int32_t level = MissingTerm(1280684811, {hash, 7, 3, 9});
    ASSERT_LT(int64_t{hash} + level, INT32_MIN);
    GridTemplateRandomHolder holder("pack", level, descriptor);

    const int32_t seed = 1351910508;  // 1280684811 draws the excluded 1052629000 first
    EXPECT_EQ(Draws(holder.NonFilterRandom()), DrawsOfSeed(seed));
    EXPECT_EQ(debugLines,
              std::vector<std::string>{"Take " + std::to_string(seed) + " as grid template random seed"});

    // Each term counts: one more level is another layout.
    GridTemplateRandomHolder next("pack", level + 1, descriptor);
    EXPECT_EQ(Draws(next.NonFilterRandom()), DrawsOfSeed(SeededRandom(1280684812).Next()));
}

TEST_F(LevelSeedsTest, TheWordsSeedAddsTheSaltAndGradationAndSeedsOneGeneratorPerLength) {
    const int32_t level = 2000000000;
    const int32_t hash = StableStringHash(u"Пак 1");
    const int32_t salt = MissingTerm(775871054, {hash, level, 3});
    ASSERT_GT(int64_t{salt} + hash, INT32_MAX);  // the sum wraps
    WordsRandomHolder holder("Пак 1", level, 3, salt);

    const int32_t seed = 1445700029;  // 775871054 draws two excluded values first
    EXPECT_EQ(debugLines,
              std::vector<std::string>{"Take " + std::to_string(seed) + " as words fabric random seed"});
    // The dictionary's lengths run from 3 to 5: one draw of the main generator each, shortest first.
    SeededRandom main(seed);
    for (const int32_t length : {3, 4, 5}) {
        EXPECT_EQ(Draws(holder.GetRandomForWordLength(length)), DrawsOfSeed(main.Next())) << length;
    }
    EXPECT_THROW(holder.GetRandomForWordLength(6), std::out_of_range);
}

}  // namespace
}  // namespace glyphora::test
