/*
 * Compares SortByFrequency with std::stable_sort under a descending comparison, which serves as
 * the reference result. KeysOf turns a list of frequencies into shuffled keys, and is called twice
 * per case so that both sorts start from the same sequence. The cases range from empty and tied
 * lists to extreme values and thousands of drawn ones, with fixed seeds so that a failure repeats.
 */
#include "core/words/FrequencyOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace glyphora {
namespace {

constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

// Keys in shuffled line order, as the load hands them over: equal frequencies must keep that order,
// not fall back into line order.
std::vector<FrequencyKey> KeysOf(const std::vector<int32_t>& frequencies) {
    std::vector<FrequencyKey> keys;
    for (const int32_t frequency : frequencies) {
        // The second value is the key's place in the input, taken before the key is added: 0 for
        // the first key, 1 for the next.
        keys.push_back({frequency, static_cast<uint32_t>(keys.size())});
    }
    // The seed is the key count, so two calls with the same list give the same shuffle. A varying
    // seed would give the two sorts different tie orders and break the comparison.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(keys.size()));
    return keys;
}

// Many keys from `pick`, so that ties are common and every radix pass has digits to sort by.
std::vector<int32_t> Drawn(size_t count, uint32_t seed, int32_t (*pick)(std::mt19937&)) {
    std::mt19937 random(seed);
    std::vector<int32_t> frequencies(count);
    for (int32_t& frequency : frequencies) {
        frequency = pick(random);
    }
    return frequencies;
}

TEST(FrequencyOrder, SortsAsTheStableSortByDescendingFrequency) {
    // In the last case the product wraps when 1 is taken off: remainder 0 gives -1, 1 gives
    // 0x3FFFFFFF, 2 gives MAX and 3 gives a large negative value.
    const struct {
        std::string name;
        std::vector<int32_t> frequencies;
    } cases[] = {
        {"empty", {}},
        {"one", {7}},
        {"all equal", std::vector<int32_t>(50, 3)},
        {"ties among others", {5, 1, 5, 9, 1, 5, 0, 9}},
        {"signs and extremes", {0, -1, 1, MIN, MAX, -1, MIN, MAX, 0, 1}},
        {"only high bits differ", {1 << 24, 3 << 24, 1 << 24, 2 << 24, 3 << 24}},
        {"only the middle digit differs", {1 << 11, 5 << 11, 1 << 11, 7 << 11}},
        {"shipped shape: few large, many small",
         Drawn(20'000, 1,
               [](std::mt19937& r) {
                   // About one key in fifty is drawn from below 100 million, and the others share
                   // the values 1 to 40.
                   return r() % 50 == 0 ? static_cast<int32_t>(r() % 100'000'000)
                                        : static_cast<int32_t>(1 + r() % 40);
               })},
        {"any 32-bit value", Drawn(20'000, 2, [](std::mt19937& r) { return static_cast<int32_t>(r()); })},
        {"few values across the range",
         Drawn(5'000, 3, [](std::mt19937& r) { return static_cast<int32_t>(r() % 4 * 0x40000000u - 1u); })},
    };
    for (const auto& [name, frequencies] : cases) {
        std::vector<FrequencyKey> expected = KeysOf(frequencies);
        std::stable_sort(expected.begin(), expected.end(), [](const FrequencyKey& a, const FrequencyKey& b) {
            return a.frequency > b.frequency;
        });
        std::vector<FrequencyKey> sorted = KeysOf(frequencies);
        SortByFrequency(sorted);
        EXPECT_EQ(sorted, expected) << name;
    }
}

}  // namespace
}  // namespace glyphora
