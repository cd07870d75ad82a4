/*
 * Covers the comparisons and text forms of LevelWord, along with PositionEqualityComparer and
 * LevelData's text form. A word pairs each UTF-16 code unit with one cell, and the tests separate
 * the comparisons that look at characters, cells and order from those that look at only one of
 * these. Most of them use "кот" laid on three cells and compare it with letters made by LettersOn.
 */
#include "core/model/LevelWord.h"

#include "core/model/LevelData.h"
#include "core/model/PositionEqualityComparer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace glyphora {
namespace {

// "кот" laid as an L: (0,0) (0,1) (1,1).
const std::vector<LetterPosition> KOT_CELLS = {{0, 0}, {0, 1}, {1, 1}};

// Takes one cell per character from the front. The cells may outnumber the characters, as in the
// prefix cases, but must not be fewer, since the index is unchecked.
std::vector<Letter> LettersOn(std::u16string_view chars, const std::vector<LetterPosition>& cells) {
    std::vector<Letter> letters;
    for (size_t i = 0; i < chars.size(); ++i) {
        letters.emplace_back(chars[i], cells[i]);
    }
    return letters;
}

TEST(LevelWord, LetterIGetsCodeUnitIAndCellI) {
    const LevelWord word(u"кот", KOT_CELLS);
    ASSERT_EQ(word.Letters().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(word.Letters()[i].Char(), u"кот"[i]);
        EXPECT_EQ(word.Letters()[i].Position().X(), KOT_CELLS[i].X());
        EXPECT_EQ(word.Letters()[i].Position().Y(), KOT_CELLS[i].Y());
    }
}

TEST(LevelWord, RefusesAPositionCountThatDiffersFromTheWordLength) {
    const std::vector<LetterPosition> two = {{0, 0}, {0, 1}};
    try {
        const LevelWord word(u"кот", two);
        // Reached only if the constructor did not throw.
        FAIL() << "a three-letter word was built on two cells";
    } catch (const std::invalid_argument& error) {
        // The message gives the word as UTF-8 and the number of positions, not the number of
        // letters.
        EXPECT_STREQ(error.what(), "word: >кот< positions.Count: 2");
    }
    const std::vector<LetterPosition> four = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_THROW(LevelWord(u"кот", four), std::invalid_argument);
}

TEST(LevelWord, LettersEqualsNeedsTheSameCharactersOnTheSameCellsInTheSameOrder) {
    const LevelWord word(u"кот", KOT_CELLS);
    // With "окт" each character keeps its own cell, к on (0,0), о on (0,1) and т on (1,1), so only
    // the order of the list differs.
    const std::vector<LetterPosition> reordered = {{0, 1}, {0, 0}, {1, 1}};
    struct Case {
        const char* name;
        std::vector<Letter> other;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same letters on the same cells", LettersOn(u"кот", KOT_CELLS), true},
        {"one different character", LettersOn(u"кит", KOT_CELLS), false},
        {"same characters on one other cell", LettersOn(u"кот", {{0, 0}, {0, 1}, {1, 2}}), false},
        {"same cells in another order", LettersOn(u"окт", reordered), false},
        {"a prefix", LettersOn(u"ко", KOT_CELLS), false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(word.LettersEquals(c.other), c.equal) << c.name;
        // The pointer form has to agree with the reference form, and additionally accepts null,
        // which equals nothing.
        EXPECT_EQ(word.LettersEquals(&c.other), c.equal) << c.name;
    }
    EXPECT_FALSE(word.LettersEquals(nullptr));
}

TEST(LevelWord, TwoEmptyLetterListsAreNotEqual) {
    const LevelWord empty(u"", std::vector<LetterPosition>{});
    // A special rule: two lists without letters count as unequal, although no element differs.
    // Code that compares words must not expect an empty word to match itself.
    EXPECT_FALSE(empty.LettersEquals(std::vector<Letter>{}));
}

TEST(LevelWord, IsSamePositionsSetLooksAtTheCellsOnlyInAnyOrder) {
    const LevelWord word(u"кот", KOT_CELLS);
    struct Case {
        const char* name;
        std::vector<Letter> other;
        bool same;
    };
    // The repeated cell is the subtle case: its three letters match in number and each lies on a
    // cell of the word, yet (1,1) is not covered.
    const std::vector<Case> cases = {
        {"same cells in another order", LettersOn(u"тко", {{1, 1}, {0, 0}, {0, 1}}), true},
        {"same cells, other characters", LettersOn(u"abc", KOT_CELLS), true},
        {"one cell replaced", LettersOn(u"кот", {{0, 0}, {0, 1}, {1, 0}}), false},
        {"one cell twice instead of another", LettersOn(u"кот", {{0, 0}, {0, 1}, {0, 1}}), false},
        {"a cell fewer", LettersOn(u"ко", KOT_CELLS), false},
        {"a cell more", LettersOn(u"кота", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(word.IsSamePositionsSet(c.other), c.same) << c.name;
        EXPECT_EQ(word.IsSamePositionsSet(&c.other), c.same) << c.name;
    }
    EXPECT_FALSE(word.IsSamePositionsSet(nullptr));
}

TEST(LevelWord, WordEqualsComparesCodeUnits) {
    // Six letters share one cell, which the constructor accepts because it compares only the
    // counts. "ß" is one code unit, so "straße" has six and "strasse" seven, and nothing is
    // folded.
    const LevelWord word(u"straße", std::vector<LetterPosition>(6, LetterPosition(0, 0)));
    EXPECT_TRUE(word.WordEquals(u"straße"));
    EXPECT_FALSE(word.WordEquals(u"strasse"));
    EXPECT_FALSE(word.WordEquals(u"Straße"));
    EXPECT_FALSE(word.WordEquals(u"straß"));
    // Comparing with another LevelWord ignores the cells too.
    EXPECT_TRUE(word.WordEquals(LevelWord(u"straße", std::vector<LetterPosition>(6, LetterPosition(1, 1)))));
    EXPECT_FALSE(word.WordEquals(LevelWord(u"strase", std::vector<LetterPosition>(6, LetterPosition(0, 0)))));
}

TEST(PositionEqualityComparer, LettersOnOneCellAreEqualWhateverTheirCharacters) {
    const PositionEqualityComparer comparer;
    EXPECT_TRUE(comparer(Letter(u'к', {2, 3}), Letter(u'ß', {2, 3})));
    EXPECT_FALSE(comparer(Letter(u'к', {2, 3}), Letter(u'к', {3, 2})));
    EXPECT_FALSE(comparer(Letter(u'к', {2, 3}), Letter(u'к', {2, 4})));

    // The comparer serves as both hash and equality. The letters on (2,3) merge into one entry,
    // while (3,2) has the same hash, 5, and still stays apart because equality looks at each
    // coordinate.
    const std::unordered_set<Letter, PositionEqualityComparer, PositionEqualityComparer> cells = {
        Letter(u'a', {2, 3}), Letter(u'b', {2, 3}), Letter(u'c', {3, 2})};
    EXPECT_EQ(cells.size(), 2u);
}

TEST(PositionEqualityComparer, HashesACellAsTheWrappedSumOfItsCoordinates) {
    EXPECT_EQ(PositionEqualityComparer::Hash(Letter(u'a', {2, 3})), 5);
    EXPECT_EQ(PositionEqualityComparer::Hash(Letter(u'b', {3, 2})), 5);
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    // The sum wraps from the largest to the smallest value. Plain signed addition would be
    // undefined behaviour here, so the hash must not be reduced to a bare int32_t sum.
    EXPECT_EQ(PositionEqualityComparer::Hash(Letter(u'a', {MAX, 1})), std::numeric_limits<int32_t>::min());
}

TEST(LevelTextForms, AWordPrintsItsTextThenItsLettersAndALevelItsSizeThenItsWords) {
    const LevelWord kot(u"кот", KOT_CELLS);
    EXPECT_EQ(kot.ToString(), "кот к(0,0), о(0,1), т(1,1)");

    const LevelWord fu(u"fu", std::vector<LetterPosition>{{1, 0}, {2, 0}});
    const LevelData level(3, {kot, fu}, u"", nullptr);
    // Words are joined by the same ", " as letters, so the text is for reading and not for parsing
    // back.
    EXPECT_EQ(level.ToString(), "3 кот к(0,0), о(0,1), т(1,1), fu f(1,0), u(2,0)");
    // The space after the size stays even when no words follow.
    EXPECT_EQ(LevelData(4, {}, u"", nullptr).ToString(), "4 ");
}

TEST(LevelTextForms, HalfASurrogatePairPrintsAsItsCode) {
    // One character but two code units, so the word needs two cells. The whole text converts to
    // UTF-8 as a pair, whereas each letter holds a lone surrogate that UTF-8 cannot express and is
    // printed as its code.
    const LevelWord emoji(u"😀", std::vector<LetterPosition>{{0, 0}, {0, 1}});
    EXPECT_EQ(emoji.ToString(), "😀 U+D83D(0,0), U+DE00(0,1)");
}

}  // namespace
}  // namespace glyphora
