/*
 * Fixes how raw text becomes words and frequencies, from line splitting up to whole files. The
 * first tests give literal texts and the exact result expected for each. The last one takes the
 * UTF-16 functions as the reference and demands the same words from the UTF-8 readers, which work
 * on the undecoded bytes. A change to the splitting rules therefore has to be made on both sides.
 */
#include "core/words/WordFileParsing.h"

#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using Lines = std::vector<std::u16string_view>;

TEST(WordFileParsing, LineBreaksOfAnyKindAndBlankLinesReadTheSame) {
    const Lines expected{u"дом", u"cat\t5", u"straße"};
    // The last text mixes the kinds: "\r\r\r" is one line end followed by two blank lines, which
    // are dropped.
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
    // A malformed number costs the line its frequency, which becomes 0, but never its word. Blanks
    // around the number are ignored, while a blank inside it is malformed. The lowest value is
    // written as a subtraction because 2147483648 doesn't fit an int.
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
    // A lone "\r", "\r\n" and a blank line all occur here, and the bad number still yields a
    // record with 0.
    const auto records = WordFileParsing::ParseFrequencies(u"the\t9\r\nThe\t8\n\nthe\t7\rbad\tx\n");
    const std::vector<WordFrequency> expected{{u"the", 9}, {u"The", 8}, {u"the", 7}, {u"bad", 0}};
    EXPECT_EQ(records, expected);
}

TEST(WordFileParsing, GameWordsAreFirstTokensOfThreeUnitsOrMoreWithoutRepeats) {
    // The minimum of three counts UTF-16 units, not bytes: "ёж" has two units and is dropped
    // although it takes four bytes in UTF-8, while "ёжик" has four and stays.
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

TEST(WordFileParsing, TheUtf8ReadersSplitAsTheDecodedTextIsSplit) {
    // Words past eight bytes and control bytes at every offset of an eight-byte block exercise the
    // readers that skip eight bytes at a time.
    const std::string texts[] = {
        "",
        "\r\n\n",
        "house\t120\nice cream\t3\r\nemu",
        "word\t  42 \nword\t-7\r\rplus\t+7\nbad\t12x\nempty\t\ntab\t\t5\na\tb\t3\n\t9\n",
        "nine\t999999999\nten\t1234567890\nmax\t2147483647\nover\t2147483648\nmin\t-2147483648",
        "longer-than-eight-bytes\t77\nstraße\t5\nёжик\t6\ncoração\t7\n😀\t8",
        "a\x01"
        "b\t1\nab\x01"
        "cdefgh\x0b"
        "ij\t2\nabcdefg\x0c\t3\nabcdefgh\x01\t4\n12345678\t\x01"
        "5",
        "ends with a tab\t",
        "ends with digits\t12",
        "cat\tanimal\nhouse a place to live\r\nox\nhouse\n leading\nёж\nёжик\rdog",
    };
    for (const std::string& text : texts) {
        const std::u16string decoded = ToUtf16(text);
        std::vector<std::u16string> expected;
        // The reader hands out words without their frequencies, so only the words are kept for the
        // comparison.
        for (const WordFrequency& record : WordFileParsing::ParseFrequencies(decoded)) {
            expected.push_back(record.Word);
        }
        // Batches of one, of two and of more than the lines: a batch may end anywhere.
        for (const size_t batchSize : {1, 2, 64}) {
            // A reader moves forward through its text and can't be reused, so each batch size
            // starts a new one.
            WordFileParsing::FrequencyWordReader reader(text);
            std::vector<std::string_view> batch(batchSize);
            std::vector<std::u16string> words;
            // Next fills the batch from the front and returns how many entries it set, with 0 for
            // the end. Entries past that count may be left from an earlier call and must not be
            // read.
            for (size_t found = reader.Next(batch); found != 0; found = reader.Next(batch)) {
                for (size_t i = 0; i < found; ++i) {
                    words.push_back(ToUtf16(batch[i]));
                }
                if (found < batchSize) {
                    // A full batch says nothing about the end: two words in batches of two show it
                    // only at the second call. Asking again after the end must keep returning 0.
                    EXPECT_EQ(reader.Next(batch), 0u) << "a short batch ends the text";
                }
            }
            EXPECT_EQ(words, expected) << testing::PrintToString(text) << " in batches of " << batchSize;
        }
        // The argument type picks the overload: the UTF-8 one on the left, the UTF-16 one on the
        // right.
        EXPECT_EQ(WordFileParsing::ParseGameWords(text), WordFileParsing::ParseGameWords(decoded))
            << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace glyphora
