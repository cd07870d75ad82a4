/*
 * Seed spreads one number over the whole state, and Refill renews all the words in place once the
 * draws have used them up.
 */
#include "engine/random/MersenneTwister.h"

namespace glyphora {
namespace {

constexpr size_t SHIFT = 397;
constexpr uint32_t MATRIX = 0x9908B0DFu;

uint32_t Twist(uint32_t word, uint32_t nextWord, uint32_t shifted) {
    const uint32_t joined = (word & 0x80000000u) | (nextWord & 0x7FFFFFFFu);
    return shifted ^ (joined >> 1) ^ ((joined & 1u) != 0 ? MATRIX : 0u);
}

}  // namespace

void MersenneTwister::Seed(uint32_t seed) {
    state[0] = seed;
    for (size_t i = 1; i < STATE_WORDS; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    // Marks the state as used up, so the first draw calls Refill.
    next = STATE_WORDS;
}

void MersenneTwister::Refill() {
    // Three loops so that none wraps around the state: each vectorises.
    for (size_t k = 0; k < STATE_WORDS - SHIFT; ++k) {
        state[k] = Twist(state[k], state[k + 1], state[k + SHIFT]);
    }
    // At k = 227, k + 397 reaches 624, so the index wraps to state[0], already renewed by the
    // first loop.
    for (size_t k = STATE_WORDS - SHIFT; k < STATE_WORDS - 1; ++k) {
        state[k] = Twist(state[k], state[k + 1], state[k + SHIFT - STATE_WORDS]);
    }
    state[STATE_WORDS - 1] = Twist(state[STATE_WORDS - 1], state[0], state[SHIFT - 1]);
    next = 0;
}

}  // namespace glyphora
