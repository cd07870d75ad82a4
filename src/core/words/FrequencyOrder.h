#pragma once

#include <cstdint>
#include <vector>

namespace glyphora {

/// A frequency file's line by its number and frequency: what the load shuffles and sorts in place of
/// the words themselves.
struct FrequencyKey {
    int32_t frequency = 0;
    uint32_t line = 0;

    bool operator==(const FrequencyKey&) const = default;
};

/// Sorts the keys highest frequency first, equal frequencies kept in their order: the order
/// std::stable_sort gives with `a.frequency > b.frequency`, in linear time (a radix sort).
void SortByFrequency(std::vector<FrequencyKey>& keys);

}  // namespace glyphora
