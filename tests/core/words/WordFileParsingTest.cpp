#include "core/words/WordFileParsing.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using Lines = std::vector<std::u16string_view>;

TEST(WordFileParsing, LineBreaksOfAnyKindAndBlankLinesReadTheSame) {
    const Lines expected{u"дом", u"cat\t5", u"straße"};
    const std::u16string_view texts[] = {u"дом\ncat\t5\nstraße", u"дом\r\ncat\t5\r\nstraße\r\n",
                                         u"дом\rcat\t5\rstraße\r",
                                         u"\r\n\nдом\n\n\r\ncat\t5\r\r\rstraße\n\n"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(WordFileParsing::SplitLines(texts[i]), expected) << "text " << i;
    }
    EXPECT_TRUE(WordFileParsing::SplitLines(u"").empty());
    EXPECT_TRUE(WordFileParsing::SplitLines(u"\r\n\r\n").empty());
}

TEST(WordFileParsing, FrequencyLinesSplitAtTheFirstTabAndTolerateABadNumber) {
    const struct {
        std::u16string_view line;
        WordFrequency expected;
    } cases[] = {
        {u"house\t120", {u"house", 120}},
        {u"house\t  120 ", {u"house", 120}},
        {u"house\t-7", {u"house", -7}},
        {u"house\t+7", {u"house", 7}},
        {u"house\t2147483647", {u"house", 2147483647}},
        {u"house\t-2147483648", {u"house", -2147483647 - 1}},
        {u"house\t2147483648", {u"house", 0}},  // overflow is malformed
        {u"house\t12x", {u"house", 0}},
        {u"house\t1 2", {u"house", 0}},
        {u"house\t", {u"house", 0}},
        {u"house\t-", {u"house", 0}},
        {u"house", {u"house", 0}},  // no tab: the whole line is the word
        {u"ice cream\t3", {u"ice cream", 3}},
        {u"a\tb\t3", {u"a", 0}},  // the word ends at the first tab
        {u"\t9", {u"", 9}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(WordFileParsing::ParseFrequencyLine(cases[i].line), cases[i].expected) << "case " << i;
    }
}

TEST(WordFileParsing, FrequencyFileKeepsEveryLineInOrderWithRepeatsAndCase) {
    const auto records = WordFileParsing::ParseFrequencies(u"the\t9\r\nThe\t8\n\nthe\t7\rbad\tx\n");
    const std::vector<WordFrequency> expected{{u"the", 9}, {u"The", 8}, {u"the", 7}, {u"bad", 0}};
    EXPECT_EQ(records, expected);
}

TEST(WordFileParsing, GameWordsAreFirstTokensOfThreeUnitsOrMoreWithoutRepeats) {
    const auto words = WordFileParsing::ParseGameWords(
        u"house a place to live\r\n"
        u"ox\n"           // two characters: dropped
        u"cat\tanimal\n"  // a tab is a blank too
        u"house\n"        // repeat: dropped, the first keeps its place
        u"House\n"        // other case: another word
        u" leading\n"     // empty first token: dropped
        u"ёж\n"
        u"ёжик\r"
        u"dog");
    const std::vector<std::u16string> expected{u"house", u"cat", u"House", u"ёжик", u"dog"};
    EXPECT_EQ(words, expected);
}

}  // namespace
}  // namespace glyphora
