#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace glyphora {

class SeededRandom;

/// Seeds never used for words: they once gave levels that must not come back.
struct WordsRandomFilter {
    static constexpr std::array<int32_t, 7> Filter{1991356450, 869456631,  1895040459, 1954527962,
                                                   1726840937, 1919472919, 797573100};
};

/// Seeds never used for a board layout.
struct GridTemplateRandomFilter {
    static constexpr std::array<int32_t, 1> Filter{1052629000};
};

/// How the seeds of a level are drawn.
class RandomFilterUtil {
public:
    RandomFilterUtil() = delete;

    /// The first draw of baseRandom.Next() that is not in `filter`; advances baseRandom past it.
    static int32_t NextNonFilteredSeed(SeededRandom& baseRandom, std::span<const int32_t> filter);

    /// The 32-bit wrap-around sum that seed bases are made of (pack hash, level number, descriptor values).
    static int32_t WrappingSum(std::initializer_list<int32_t> terms);
};

}  // namespace glyphora
