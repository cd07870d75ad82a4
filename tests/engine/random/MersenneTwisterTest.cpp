#include "engine/random/MersenneTwister.h"

#include <gtest/gtest.h>

#include <random>

namespace glyphora {
namespace {

TEST(MersenneTwister, DrawsTheValuesOfTheStandardGeneratorForEverySeed) {
    for (const uint32_t seed : {MersenneTwister::DEFAULT_SEED, 0u, 1u, 40137480u, 0xFFFFFFFFu}) {
        MersenneTwister ours(seed);
        std::mt19937 standard(seed);
        // Several refills of the 624-word state.
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(ours(), standard()) << "seed " << seed << ", value " << i;
        }
        // Seeding again restarts the sequence in the middle of a state.
        ours.Seed(seed + 1);
        standard.seed(seed + 1);
        for (int i = 0; i < 700; ++i) {
            ASSERT_EQ(ours(), standard()) << "reseeded " << seed + 1 << ", value " << i;
        }
    }
}

}  // namespace
}  // namespace glyphora
