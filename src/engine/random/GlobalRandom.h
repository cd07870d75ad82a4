#pragma once

#include "engine/random/MersenneTwister.h"

#include <cstdint>

namespace glyphora {

/// The engine's one process-wide generator for choices that need not be reproducible across runs: the
/// user id's random part, compliments, the first word colour; the dictionary load re-seeds it and leaves it
/// at a fixed point. Level generation never draws from it (it has SeededRandom). Seeded from the system's
/// entropy on first use; a loader that needs a known sequence calls Seed, and tests call ResetForTests to
/// start from a known state. Main thread only.
class GlobalRandom {
public:
    GlobalRandom() = delete;

    /// Restarts the sequence: the same seed gives the same draws afterwards.
    static void Seed(uint32_t seed);

    /// A uniform integer in [0, n). `n` must be positive; otherwise std::invalid_argument is thrown.
    static int32_t Range(int32_t n);

    /// Leaves the generator where Range(n) for every n from `from` down to `downTo` would, without
    /// working out the values; nothing when `from` is below `downTo`. `downTo` must be positive;
    /// otherwise std::invalid_argument is thrown.
    static void SkipRanges(int32_t from, int32_t downTo);

    /// A uniform float in [0, 1).
    static float Value();

    /// Back to the fixed seed TEST_SEED, so a test does not depend on what ran before it.
    static void ResetForTests();

    static constexpr uint32_t TEST_SEED = 5489u;

private:
    static MersenneTwister& Generator();
};

}  // namespace glyphora
