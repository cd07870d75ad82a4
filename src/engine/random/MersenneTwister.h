#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace glyphora {

/// MT19937, value for value the sequence of std::mt19937 (seeding included), over a state of 32-bit
/// words: libstdc++ keeps 64-bit words, and its refill of the state is several times slower than this
/// one without vector instructions past the baseline. A uniform random bit generator, so the standard
/// distributions draw from it exactly as from std::mt19937.
class MersenneTwister {
public:
    using result_type = uint32_t;

    static constexpr uint32_t DEFAULT_SEED = 5489u;

    explicit MersenneTwister(uint32_t seed = DEFAULT_SEED) { Seed(seed); }

    void Seed(uint32_t seed);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }

    result_type operator()() {
        if (next == STATE_WORDS) {
            Refill();
        }
        uint32_t value = state[next++];
        value ^= value >> 11;
        value ^= (value << 7) & 0x9D2C5680u;
        value ^= (value << 15) & 0xEFC60000u;
        return value ^ (value >> 18);
    }

private:
    static constexpr size_t STATE_WORDS = 624;

    // The next STATE_WORDS values of the sequence, before tempering.
    void Refill();

    std::array<uint32_t, STATE_WORDS> state{};
    size_t next = STATE_WORDS;
};

}  // namespace glyphora
