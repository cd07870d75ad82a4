#include "core/words/FrequencyOrder.h"

#include <array>
#include <cstddef>

namespace glyphora {
namespace {

// Three passes of 11 bits cover the 32 bits of a frequency; 2048 counters stay in the fastest cache.
constexpr uint32_t DIGIT_BITS = 11;
constexpr uint32_t BUCKETS = 1u << DIGIT_BITS;
constexpr uint32_t PASSES = 3;

// Ascending in this key is descending in frequency: the sign bit flipped orders signed values as
// unsigned ones, and the complement reverses that order.
uint32_t SortKey(int32_t frequency) {
    return ~(static_cast<uint32_t>(frequency) ^ 0x80000000u);
}

uint32_t Digit(uint32_t key, uint32_t pass) {
    return (key >> (pass * DIGIT_BITS)) & (BUCKETS - 1);
}

}  // namespace

void SortByFrequency(std::vector<FrequencyKey>& keys) {
    if (keys.size() < 2) {
        return;
    }
    std::array<std::array<size_t, BUCKETS>, PASSES> counts{};
    for (const FrequencyKey& key : keys) {
        const uint32_t sortKey = SortKey(key.frequency);
        for (uint32_t pass = 0; pass < PASSES; ++pass) {
            ++counts[pass][Digit(sortKey, pass)];
        }
    }
    // Each pass places the keys by one digit, least significant first, keeping the order of equal
    // digits, so the order left by the earlier passes decides among them.
    std::vector<FrequencyKey> placed(keys.size());
    for (uint32_t pass = 0; pass < PASSES; ++pass) {
        std::array<size_t, BUCKETS>& starts = counts[pass];
        if (starts[Digit(SortKey(keys.front().frequency), pass)] == keys.size()) {
            continue;  // every key has the same digit here: the pass would move nothing
        }
        size_t start = 0;
        for (size_t& count : starts) {
            const size_t bucket = count;
            count = start;
            start += bucket;
        }
        for (const FrequencyKey& key : keys) {
            placed[starts[Digit(SortKey(key.frequency), pass)]++] = key;
        }
        keys.swap(placed);
    }
}

}  // namespace glyphora
