/*
 * Draws seeds past an exclusion list and adds up the terms that seed bases are made of.
 */
#include "core/generation/words/RandomFilterUtil.h"

#include "core/generation/SeededRandom.h"

#include <algorithm>

namespace glyphora {

int32_t RandomFilterUtil::NextNonFilteredSeed(SeededRandom& baseRandom, std::span<const int32_t> filter) {
    int32_t seed = baseRandom.Next();
    while (std::find(filter.begin(), filter.end(), seed) != filter.end()) {
        seed = baseRandom.Next();
    }
    return seed;
}

int32_t RandomFilterUtil::WrappingSum(std::initializer_list<int32_t> terms) {
    uint32_t sum = 0;
    for (const int32_t term : terms) {
        // Added as unsigned because signed overflow is undefined; 2147483647 + 1 thus becomes
        // -2147483648 after the cast back.
        sum += static_cast<uint32_t>(term);
    }
    return static_cast<int32_t>(sum);
}

}  // namespace glyphora
