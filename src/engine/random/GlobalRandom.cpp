#include "engine/random/GlobalRandom.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace glyphora {

MersenneTwister& GlobalRandom::Generator() {
    // Built on first use, not during static initialisation.
    static MersenneTwister generator{std::random_device{}()};
    return generator;
}

void GlobalRandom::Seed(uint32_t seed) {
    Generator().Seed(seed);
}

int32_t GlobalRandom::Range(int32_t n) {
    if (n <= 0) {
        throw std::invalid_argument("GlobalRandom::Range needs a positive bound");
    }
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Generator());
}

void GlobalRandom::SkipRanges(int32_t from, int32_t downTo) {
    if (downTo <= 0) {
        throw std::invalid_argument("GlobalRandom::SkipRanges needs a positive bound");
    }
    // The draws of std::uniform_int_distribution over a 32-bit generator (Lemire's method): one
    // value, and another while the low half of value × n stays below 2^32 mod n.
    MersenneTwister& generator = Generator();
    for (uint64_t n = static_cast<uint32_t>(std::max(from, 0)); n >= static_cast<uint64_t>(downTo); --n) {
        auto low = static_cast<uint32_t>(uint64_t{generator()} * n);
        if (low < n) {
            const uint32_t threshold = static_cast<uint32_t>(-n) % static_cast<uint32_t>(n);
            while (low < threshold) {
                low = static_cast<uint32_t>(uint64_t{generator()} * n);
            }
        }
    }
}

float GlobalRandom::Value() {
    // 24 random bits scaled by 2^-24: every float in the result is exact and 1 is never reached, which
    // std::generate_canonical<float> does not promise.
    constexpr float SCALE = 1.0f / 16777216.0f;
    return static_cast<float>(Generator()() >> 8) * SCALE;
}

void GlobalRandom::ResetForTests() {
    Seed(TEST_SEED);
}

}  // namespace glyphora
