#include "engine/random/GlobalRandom.h"

#include <stdexcept>

namespace glyphora {

std::mt19937& GlobalRandom::Generator() {
    // Built on first use, not during static initialisation.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void GlobalRandom::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int32_t GlobalRandom::Range(int32_t n) {
    if (n <= 0) {
        throw std::invalid_argument("GlobalRandom::Range needs a positive bound");
    }
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Generator());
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
