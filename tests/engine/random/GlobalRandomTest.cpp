#include "engine/random/GlobalRandom.h"
#include "engine/random/RandomExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora {
namespace {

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

    GlobalRandom::ResetForTests();
    const std::vector<int32_t> afterReset = Draws(1000, 50);
    GlobalRandom::Seed(GlobalRandom::TEST_SEED);
    EXPECT_EQ(Draws(1000, 50), afterReset);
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
    for (const int32_t draw : draws) {
        EXPECT_EQ(RandomExtensions::Random(compliments), compliments[static_cast<std::size_t>(draw)]);
    }
    const char* const one[] = {"only"};
    EXPECT_STREQ(RandomExtensions::Random(one), "only");
    EXPECT_THROW(RandomExtensions::Random(std::vector<int>{}), std::invalid_argument);
}

}  // namespace
}  // namespace glyphora
