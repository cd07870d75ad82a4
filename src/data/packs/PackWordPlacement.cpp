// PacksDataManager: which level of a pack carries which pack word.

#include "data/packs/PacksDataManager.h"

#include <cmath>

namespace glyphora {

std::optional<int32_t> PackWordIndexOfLevel(int32_t levelsAmount, int32_t wordsCount, int32_t level) {
    if (wordsCount <= 0) {
        return std::nullopt;
    }
    if (levelsAmount <= 1) {
        return 0;
    }
    if (wordsCount == 1) {
        // The rule spreads words between a first and a last one; a lone word keeps the first place.
        return level == 0 ? std::optional<int32_t>(0) : std::nullopt;
    }
    const int64_t totalGap = static_cast<int64_t>(levelsAmount) - wordsCount;
    // The added 1 makes the early gaps long; the last gap absorbs the difference.
    const double step = static_cast<double>(totalGap + 1) / static_cast<double>(wordsCount - 1);
    int32_t wordIndex = 0;
    int64_t wordLevel = 0;
    double remainder = 0.0;
    int64_t gapTotal = 0;
    while (true) {
        if (level == wordLevel) {
            return wordIndex;
        }
        remainder += step;
        // Rounded to 3 decimals first (halves to even), so 1.9999999 counts as 2.
        const int64_t gap = static_cast<int64_t>(std::trunc(std::nearbyint(remainder * 1000.0) / 1000.0));
        int64_t nextWordLevel = wordLevel + 1;
        if (gap >= 1 && gapTotal != totalGap) {
            int64_t length = 1;
            while (length < gap && gapTotal + length != totalGap) {
                ++length;
            }
            if (level >= nextWordLevel && level < nextWordLevel + length) {
                return std::nullopt;
            }
            gapTotal += length;
            nextWordLevel += length;
        }
        ++wordIndex;
        remainder -= static_cast<double>(gap);
        wordLevel = nextWordLevel;
        if (wordLevel >= levelsAmount - 1) {
            return wordIndex;
        }
    }
}

std::optional<std::u16string> PacksDataManager::GetPackWordForPack(std::string_view id) const {
    const std::optional<std::size_t> index = FindPack(id);
    if (!index) {
        return std::nullopt;
    }
    const PackData& pack = packs[*index];
    const std::optional<int32_t> word =
        PackWordIndexOfLevel(pack.LevelsAmount, static_cast<int32_t>(pack.Words.size()), GetPackProgress(id));
    if (!word || *word >= static_cast<int32_t>(pack.Words.size())) {
        return std::nullopt;
    }
    return pack.Words[static_cast<std::size_t>(*word)];
}

}  // namespace glyphora
