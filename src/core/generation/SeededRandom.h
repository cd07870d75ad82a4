#pragma once

#include <array>
#include <cstdint>

namespace glyphora {

/// The deterministic generator behind every choice of level generation: Knuth's subtractive generator,
/// bit-exact, so that stored seeds and exclusion lists keep meaning the same boards forever.
/// One instance per purpose and level; not shared between threads.
class SeededRandom {
public:
    /// Seeds from the system millisecond tick count; for results that need not be reproducible.
    SeededRandom();
    explicit SeededRandom(int32_t seed);

    /// A raw sample in [0, 2147483646].
    int32_t Next();
    /// A sample in [0, maxValue), or 0 when maxValue is 0 or 1. Throws std::invalid_argument when negative.
    int32_t Next(int32_t maxValue);
    /// A sample in [minValue, maxValue), minValue when equal. Throws std::invalid_argument when min > max.
    int32_t Next(int32_t minValue, int32_t maxValue);
    /// A sample in [0, 1).
    double NextDouble();

private:
    static constexpr int32_t MODULUS = 2147483647;
    static constexpr int32_t SEED_BASE = 161803398;

    int32_t InternalSample();
    double Sample();
    double LargeRangeSample();

    std::array<int32_t, 56> seedArray{};
    int32_t nextIndex = 0;
    int32_t partnerIndex = 21;
};

}  // namespace glyphora
