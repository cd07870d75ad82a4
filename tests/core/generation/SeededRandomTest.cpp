/*
 * Pins the generator to fixed expected values, so that any change to its output for a given seed
 * shows up as a failure. Generators are local to each test, and Draw advances the one it is
 * handed. Beyond the fixed samples, the tests hold the seed rule, the number of samples a range
 * call uses up, the half-open bounds and the refusal of reversed or negative ranges.
 */
#include "core/generation/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace glyphora {
namespace {

std::vector<int32_t> Draw(SeededRandom& random, int count) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Next());
    }
    return values;
}

TEST(SeededRandom, SeedZeroGivesThePublishedRawSamples) {
    SeededRandom random(0);
    EXPECT_EQ(Draw(random, 3), (std::vector<int32_t>{1559595546, 1755192844, 1649316166}));
}

TEST(SeededRandom, SeedZeroGivesThePublishedFirstDouble) {
    SeededRandom random(0);
    EXPECT_DOUBLE_EQ(random.NextDouble(), 0.7262432699679598);
    EXPECT_EQ(SeededRandom(0).NextDouble(), 0.7262432699679598);  // bit-exact, not merely close
}

TEST(SeededRandom, SeedOneGivesThePublishedSmallRange) {
    SeededRandom random(1);
    std::vector<int32_t> values;
    for (int i = 0; i < 5; ++i) {
        values.push_back(random.Next(10));
    }
    EXPECT_EQ(values, (std::vector<int32_t>{2, 1, 4, 7, 6}));
}

TEST(SeededRandom, SeedsWithTheSameMagnitudeGiveTheSameSequence) {
    struct Case {
        int32_t seed;
        int32_t sameAs;
    };
    // INT32_MIN has no positive counterpart in int32_t, so its magnitude is taken as INT32_MAX.
    for (const Case c : {Case{-1, 1}, Case{INT32_MIN, INT32_MAX}, Case{-123456, 123456}}) {
        SeededRandom a(c.seed);
        SeededRandom b(c.sameAs);
        EXPECT_EQ(Draw(a, 200), Draw(b, 200)) << "seed " << c.seed;
    }
}

TEST(SeededRandom, DegenerateRangesStillConsumeASample) {
    SeededRandom random(7);
    SeededRandom reference(7);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    // Three plain draws match the three range calls above. If a range of width 0 or 1 returned
    // early without drawing, the two generators would be out of step in the last comparison.
    reference.Next();
    reference.Next();
    reference.Next();
    EXPECT_EQ(random.Next(), reference.Next());
}

TEST(SeededRandom, RangesStayWithinTheirBounds) {
    SeededRandom random(2024);
    for (int i = 0; i < 10000; ++i) {
        const int32_t small = random.Next(-2, 3);
        EXPECT_GE(small, -2);
        EXPECT_LT(small, 3);
        // The width, 2^32 - 1, does not fit in int32_t. No lower bound is checked because no
        // int32_t lies below INT32_MIN.
        const int32_t wide = random.Next(INT32_MIN, INT32_MAX);  // takes the two-sample path
        EXPECT_LT(wide, INT32_MAX);
        const double unit = random.NextDouble();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
    }
}

TEST(SeededRandom, InvalidArgumentsAreRefused) {
    SeededRandom random(3);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(4, 3), std::invalid_argument);
}

}  // namespace
}  // namespace glyphora
