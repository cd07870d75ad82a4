/*
 * Pins the shared generator's integer and float draws to std::mt19937 and
 * std::uniform_int_distribution, and checks seeding, bounds, skipping and random element picks.
 * All tests use one static generator, so each of them seeds or resets it before drawing and none
 * relies on what an earlier test left behind. Most comparisons are replays: set a seed, record
 * draws, set the same seed again and compare.
 */
#include "engine/random/GlobalRandom.h"
#include "engine/random/RandomExtensions.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora {
namespace {

// Advances the shared generator, so the caller must seed it first for a repeatable result.
std::vector<int32_t> Draws(int32_t n, int count) {
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(GlobalRandom::Range(n));
    }
    return draws;
}

TEST(GlobalRandom, TheSameSeedRepeatsTheSequenceAndAnotherSeedChangesIt) {
    GlobalRandom::Seed(40137480u);
    const std::vector<int32_t> first = Draws(1000, 50);
    GlobalRandom::Seed(40137480u);
    EXPECT_EQ(Draws(1000, 50), first);
    GlobalRandom::Seed(1u);
    EXPECT_NE(Draws(1000, 50), first);

    // ResetForTests has to be the same as Seed(TEST_SEED), so the two sequences must match.
    GlobalRandom::ResetForTests();
    const std::vector<int32_t> afterReset = Draws(1000, 50);
    GlobalRandom::Seed(GlobalRandom::TEST_SEED);
    EXPECT_EQ(Draws(1000, 50), afterReset);
}

TEST(GlobalRandom, DrawsWhatTheStandardDistributionsDrawFromTheStandardGenerator) {
    // Bounds near 1.5e9 turn down about a third of the raw values, so redraws line up too.
    const int32_t bounds[] = {1, 2, 5, 1000, 61043, 1'500'000'000, 2'147'483'647};
    std::mt19937 standard(40137480u);
    GlobalRandom::Seed(40137480u);
    for (int i = 0; i < 3000; ++i) {
        const int32_t bound = bounds[i % std::size(bounds)];
        // Either side may use up several raw values for one result. The two generators stay in
        // step only if they reject the same ones, and the Value comparison below exposes a slip at
        // once.
        ASSERT_EQ(GlobalRandom::Range(bound), std::uniform_int_distribution<int32_t>(0, bound - 1)(standard))
            << "draw " << i << ", bound " << bound;
        // The top 24 bits divided by 2^24 fit a float exactly, so the largest result is 16777215 /
        // 16777216 and never rounds up to 1.
        ASSERT_EQ(GlobalRandom::Value(), static_cast<float>(standard() >> 8) / 16777216.0f) << "draw " << i;
    }
}

TEST(GlobalRandom, RangeCoversEveryValueBelowTheBoundAndNothingElse) {
    GlobalRandom::ResetForTests();
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 2000; ++i) {
        const int32_t r = GlobalRandom::Range(5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
        ++seen[static_cast<std::size_t>(r)];
    }
    for (int count : seen) {
        EXPECT_GT(count, 300);  // about 400 each
    }
    EXPECT_EQ(GlobalRandom::Range(1), 0);
    EXPECT_THROW(GlobalRandom::Range(0), std::invalid_argument);
    EXPECT_THROW(GlobalRandom::Range(-3), std::invalid_argument);
}

// Enough later values that a generator one draw ahead or behind cannot match.
std::vector<float> NextValues() {
    std::vector<float> values;
    for (int i = 0; i < 1000; ++i) {
        values.push_back(GlobalRandom::Value());
    }
    return values;
}

TEST(GlobalRandom, SkipRangesLeavesTheGeneratorWhereTheRangeDrawsDo) {
    struct Case {
        uint32_t seed;
        int32_t from;
        int32_t downTo;
    };
    // Bounds near 1.5e9 turn down about a third of the raw values, so the redraws are tested; small
    // bounds almost never do.
    const Case cases[] = {
        {40137480u, 61043, 2},
        {7u, 1'500'001'000, 1'500'000'000},
        {8u, 2'147'483'647, 2'147'482'000},
        {9u, 3, 1},
        {10u, 1, 1},
        {11u, 0, 2},
        {12u, -5, 2},
    };
    for (const Case& c : cases) {
        GlobalRandom::Seed(c.seed);
        // Both ends are included: {3, 1} draws Range(3), Range(2) and Range(1). {0, 2} and {-5, 2}
        // draw nothing, so SkipRanges must then leave the generator as seeded.
        for (int32_t n = c.from; n >= c.downTo; --n) {
            GlobalRandom::Range(n);
        }
        const std::vector<float> expected = NextValues();
        GlobalRandom::Seed(c.seed);
        GlobalRandom::SkipRanges(c.from, c.downTo);
        EXPECT_EQ(NextValues(), expected) << c.from << " down to " << c.downTo;
    }
    // Counting down to 0 would include Range(0), which has no value to return and throws as well.
    EXPECT_THROW(GlobalRandom::SkipRanges(5, 0), std::invalid_argument);
}

TEST(GlobalRandom, ValueStaysInTheHalfOpenUnitIntervalAndSpreadsOverIt) {
    GlobalRandom::ResetForTests();
    int low = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = GlobalRandom::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        low += v < 0.5f ? 1 : 0;
    }
    EXPECT_GT(low, 4500);
    EXPECT_LT(low, 5500);
}

TEST(RandomExtensions, RandomPicksEveryElementByTheGlobalGeneratorsDraw) {
    const std::vector<std::string> compliments = {"Great", "Superb", "Nice"};
    GlobalRandom::ResetForTests();
    const std::vector<int32_t> draws = Draws(3, 30);
    GlobalRandom::ResetForTests();
    // Replays the recorded indices. A pick that used more or less than one Range(3) draw would
    // fall out of step with the list.
    for (const int32_t draw : draws) {
        EXPECT_EQ(RandomExtensions::Random(compliments), compliments[static_cast<std::size_t>(draw)]);
    }
    const char* const one[] = {"only"};
    EXPECT_STREQ(RandomExtensions::Random(one), "only");
    EXPECT_THROW(RandomExtensions::Random(std::vector<int>{}), std::invalid_argument);
}

}  // namespace
}  // namespace glyphora
