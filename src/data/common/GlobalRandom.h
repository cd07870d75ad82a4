#pragma once

#include <random>

namespace glyphora {

/// The game's shared generator for cosmetic choices (the user id's random part, compliments, the first
/// word colour, the shuffle before the frequency sort). It stands in for an engine-wide generator until
/// the engine offers one; callers reach it only through this function, so moving it is a one-line change.
/// Seeded from the system's entropy on first use; a loader or a test that needs a known sequence
/// re-seeds it (`GlobalRandomGenerator().seed(n)`). Never used by level generation (SeededRandom is).
/// Main thread only; the reference stays valid for the whole process.
std::mt19937& GlobalRandomGenerator();

}  // namespace glyphora
