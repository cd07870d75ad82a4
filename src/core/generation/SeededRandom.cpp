/*
 * Fills a ring of 55 numbers from the seed, then makes each sample by subtracting one ring entry
 * from another and writing the result back. Every public draw goes through InternalSample and so
 * changes the state, which means that an added, dropped or reordered call changes all later
 * results.
 */
#include "core/generation/SeededRandom.h"

#include <chrono>
#include <stdexcept>

namespace glyphora {
namespace {

// Two's-complement wrap-around, which the generator's published sequences depend on.
int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t SystemTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    return static_cast<int32_t>(static_cast<uint32_t>(milliseconds));
}

}  // namespace

SeededRandom::SeededRandom() : SeededRandom(SystemTickCount()) {}

SeededRandom::SeededRandom(int32_t seed) {
    // INT32_MIN has no positive counterpart in 32 bits, so it shares INT32_MAX's sequence. Seeds 5
    // and -5 also give the same sequence.
    const int32_t subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    int32_t mj = SEED_BASE - subtraction;
    seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 hits each of the slots 1 to 54 once, for
        // example i = 3 gives 63 % 55 = 8. Slot 0 stays unused.
        const int ii = (21 * i) % 55;
        seedArray[ii] = mk;
        mk = mj - mk;
        if (mk < 0) {
            mk += MODULUS;
        }
        mj = seedArray[ii];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            seedArray[i] = WrappingSub(seedArray[i], seedArray[1 + (i + 30) % 55]);
            if (seedArray[i] < 0) {
                seedArray[i] += MODULUS;
            }
        }
    }
    nextIndex = 0;
    partnerIndex = 21;
}

int32_t SeededRandom::InternalSample() {
    int32_t next = nextIndex + 1;
    if (next >= 56) {
        next = 1;
    }
    int32_t partner = partnerIndex + 1;
    if (partner >= 56) {
        partner = 1;
    }
    int32_t result = WrappingSub(seedArray[next], seedArray[partner]);
    // Keeps the result below MODULUS, so that Sample stays below 1.
    if (result == MODULUS) {
        --result;
    }
    if (result < 0) {
        result += MODULUS;
    }
    seedArray[next] = result;
    nextIndex = next;
    partnerIndex = partner;
    return result;
}

double SeededRandom::Sample() {
    return InternalSample() * (1.0 / MODULUS);
}

double SeededRandom::LargeRangeSample() {
    int32_t result = InternalSample();
    if (InternalSample() % 2 == 0) {
        result = -result;
    }
    // The signed sample lies within ±2147483646. Adding 2147483646 gives 0 to 4294967292, and
    // dividing by 4294967293 keeps the result below 1.
    double d = result;
    d += (INT32_MAX - 1);
    d /= 2.0 * INT32_MAX - 1;
    return d;
}

int32_t SeededRandom::Next() {
    return InternalSample();
}

int32_t SeededRandom::Next(int32_t maxValue) {
    if (maxValue < 0) {
        throw std::invalid_argument("maxValue must not be negative");
    }
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) {
        throw std::invalid_argument("minValue must not exceed maxValue");
    }
    // Computed in 64 bits because the span can reach 4294967295. Spans above INT32_MAX take two
    // raw samples instead of one.
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= INT32_MAX) {
        return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }
    return static_cast<int32_t>(static_cast<int64_t>(LargeRangeSample() * static_cast<double>(range)) +
                                minValue);
}

double SeededRandom::NextDouble() {
    return Sample();
}

}  // namespace glyphora
