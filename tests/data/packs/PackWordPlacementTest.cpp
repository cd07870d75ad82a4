/*
 * Checks which level of a pack carries which of its pack words. The words are spread from the
 * first level to the last, and when the gaps cannot be equal the longer ones come first. Fixed
 * rows show the pattern, a sweep over many sizes checks that no word is lost or repeated, and the
 * rest covers finished packs and sizes the rule does not fit.
 */
#include "data/packs/PacksDataManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace glyphora {
namespace {

/// The levels of a pack as a row: the index of each level's pack word, or "-" for none.
std::string Row(int32_t levels, int32_t words) {
    std::ostringstream row;
    for (int32_t level = 0; level < levels; ++level) {
        const std::optional<int32_t> word = PackWordIndexOfLevel(levels, words, level);
        row << (level == 0 ? "" : " ") << (word ? std::to_string(*word) : "-");
    }
    return row.str();
}

TEST(PackWordPlacement, WordsStandOnTheFirstAndLastLevelWithTheLongGapsFirst) {
    struct Case {
        int32_t levels, words;
        const char* row;
    };
    // 12 levels and 3 words leave 11 steps for 2 gaps, so the gaps are 6 and 5 and the words stand
    // on levels 0, 6 and 11.
    const Case cases[] = {
        {10, 4, "0 - - 1 - - 2 - - 3"},
        {12, 3, "0 - - - - - 1 - - - - 2"},
        {15, 4, "0 - - - - 1 - - - - 2 - - - 3"},
        {20, 5, "0 - - - - 1 - - - - 2 - - - - 3 - - - 4"},
        {8, 2, "0 - - - - - - 1"},
        {5, 5, "0 1 2 3 4"},
        {8, 6, "0 1 - 2 3 - 4 5"},
        {2, 2, "0 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Row(c.levels, c.words), c.row) << c.levels << " levels, " << c.words << " words";
    }
}

TEST(PackWordPlacement, EveryWordIsPlacedOnceAndInOrderForAnySensiblePack) {
    for (int32_t levels = 2; levels <= 60; ++levels) {
        for (int32_t words = 2; words <= levels; ++words) {
            // Counts the words met so far, which is also the index the next one must have; at the
            // end it must equal the number of words.
            int32_t expected = 0;
            for (int32_t level = 0; level < levels; ++level) {
                if (const std::optional<int32_t> word = PackWordIndexOfLevel(levels, words, level)) {
                    EXPECT_EQ(*word, expected) << levels << "/" << words << " level " << level;
                    ++expected;
                }
            }
            EXPECT_EQ(expected, words) << levels << " levels, " << words << " words";
            EXPECT_TRUE(PackWordIndexOfLevel(levels, words, levels - 1).has_value());
        }
    }
}

TEST(PackWordPlacement, AFinishedPackYieldsItsLastWord) {
    // Levels count from 0, so level 10 of 10 is the first one past the end.
    EXPECT_EQ(PackWordIndexOfLevel(10, 4, 10), 3);
    EXPECT_EQ(PackWordIndexOfLevel(10, 4, 500), 3);
}

// With one level or none the first word is given, and without words there is none. A single word
// stands on the first level and not on the last. Of 5 words on 3 levels, the last two are not
// placed.
TEST(PackWordPlacement, PacksOutsideTheRuleGetASafeAnswer) {
    EXPECT_EQ(PackWordIndexOfLevel(1, 3, 0), 0);
    EXPECT_EQ(PackWordIndexOfLevel(0, 3, 4), 0);
    EXPECT_FALSE(PackWordIndexOfLevel(10, 0, 0).has_value());
    EXPECT_EQ(PackWordIndexOfLevel(10, 1, 0), 0);
    EXPECT_FALSE(PackWordIndexOfLevel(10, 1, 9).has_value());
    EXPECT_EQ(Row(3, 5), "0 1 2");
}

}  // namespace
}  // namespace glyphora
