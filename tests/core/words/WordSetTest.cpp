/*
 * Tests a set of UTF-16 words through its single insert, its two bulk inserts and its lookup.
 * ManyWords supplies enough distinct words to make the table grow repeatedly. The bulk inserts are
 * held to what one-by-one insertion gives, including for repeats and for words held before.
 * Lookups of near misses show that the set compares whole words and not just their hashes or
 * prefixes.
 */
#include "core/words/WordSet.h"

#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {
namespace {

// Distinct words of 1 to 13 code units over a small alphabet, so that many share prefixes and lengths.
std::vector<std::u16string> ManyWords(size_t count) {
    std::vector<std::u16string> words;
    // Writes i in base 7 with the letters 'а' to 'ж', lowest digit first, then adds i % 5 times
    // 'я'. For i = 8 the digits are 1 and 1 and the tail is 3 long, giving "ббяяя". No digit maps
    // to 'я', so the tail can't be mistaken for digits and no two numbers give the same word.
    for (size_t i = 0; words.size() < count; ++i) {
        std::u16string word;
        for (size_t n = i; word.empty() || n > 0; n /= 7) {
            word += static_cast<char16_t>(u'а' + n % 7);
        }
        word.append(i % 5, u'я');
        words.push_back(word);
    }
    return words;
}

TEST(WordSet, HoldsEveryWordThroughManyGrowthsAndKnowsNoOther) {
    WordSet set;
    const auto words = ManyWords(20'000);
    for (const std::u16string& word : words) {
        EXPECT_TRUE(set.Insert(word)) << set.Size();
    }
    EXPECT_EQ(set.Size(), words.size());
    for (const std::u16string& word : words) {
        ASSERT_TRUE(set.Contains(word));
        EXPECT_FALSE(set.Insert(word));
        // No member equals another plus 'б'. After a tail of 'я' no digit follows, and a word
        // without a tail comes from a multiple of 5, which adding a power of 7 would not leave
        // one. No member starts with 'ю' either.
        EXPECT_FALSE(set.Contains(word + u'б'));
        EXPECT_FALSE(set.Contains(u'ю' + word));
    }
    EXPECT_EQ(set.Size(), words.size());
}

// The sv suffix takes the length from the literal, so u"ab\0"sv has three units. Built from a
// plain pointer, the view would end at the first zero and equal u"ab".
TEST(WordSet, WordsThatDifferOnlyInLengthOrZeroUnitsAreDifferent) {
    using namespace std::string_view_literals;
    // Around the four-unit blocks the hash reads, with zero units that a careless hash would skip.
    const std::u16string_view members[] = {u""sv,     u"\0"sv,     u"ab"sv,       u"ab\0"sv,
                                           u"abcd"sv, u"abcd\0"sv, u"abcdefgh"sv, u"\0abcdefgh"sv,
                                           u"дом"sv,  u"straße"sv};
    // Close relatives of the members: one unit shorter or longer, a zero at the other end, or a
    // different case.
    const std::u16string_view strangers[] = {u"\0\0"sv,    u"a"sv,          u"ab\0\0"sv, u"abc"sv,
                                             u"abcdefg"sv, u"abcdefgh\0"sv, u"дома"sv,   u"Straße"sv};
    WordSet set;
    for (const auto word : members) {
        EXPECT_TRUE(set.Insert(word));
    }
    EXPECT_EQ(set.Size(), std::size(members));
    for (const auto word : members) {
        EXPECT_TRUE(set.Contains(word));
    }
    for (const auto word : strangers) {
        EXPECT_FALSE(set.Contains(word));
    }
}

TEST(WordSet, InsertAllCopiesTheWordsAndKeepsOneOfEachRepeat) {
    WordSet set;
    // Held before the bulk insert, so of its four views only "кот" and "лес" add a word, which
    // makes three.
    set.Insert(u"дом");
    {
        std::u16string text = u"кот дом кот лес";
        const std::vector<std::u16string_view> views{
            std::u16string_view(text).substr(0, 3), std::u16string_view(text).substr(4, 3),
            std::u16string_view(text).substr(8, 3), std::u16string_view(text).substr(12, 3)};
        set.InsertAll(views);
        // The new text has the same length and fits the existing buffer, so it overwrites the very
        // characters the views pointed to.
        text.assign(text.size(), u'x');  // the set must hold copies, not the caller's characters
    }
    EXPECT_EQ(set.Size(), 3u);
    for (const char16_t* word : {u"кот", u"дом", u"лес"}) {
        EXPECT_TRUE(set.Contains(word));
    }
    EXPECT_FALSE(set.Contains(u"xxx"));

    const auto words = ManyWords(5'000);
    const std::vector<std::u16string_view> views(words.begin(), words.end());
    set.InsertAll(views);  // grows a table that already holds words
    for (const std::u16string& word : words) {
        ASSERT_TRUE(set.Contains(word));
    }
    EXPECT_TRUE(set.Contains(u"кот"));
}

TEST(WordSet, InsertAllTellsWhichWordsWentIn) {
    WordSet set;
    set.Insert(u"дом");
    const std::vector<std::u16string_view> words{u"кот", u"дом", u"кот", u"лес"};
    // There is one flag per input word, in input order. The second "кот" is false because the
    // first one went in during the same call.
    EXPECT_EQ(set.InsertAll(words), (std::vector<bool>{true, false, false, true}));
}

TEST(WordSet, InsertAllUtf8HoldsWhatInsertingTheDecodedWordsHolds) {
    // Repeats close up the words behind them, so they sit both at the start, among and after many
    // words, and next to one another.
    std::vector<std::string> words;
    for (const std::u16string& word : ManyWords(3'000)) {
        words.push_back(ToUtf8(word));
    }
    // The repeats are copied out first, because the insertions below shift the indexes. Word 0
    // then stands three times in a row, and "ёж", which ManyWords can't produce, is new the first
    // time and a repeat the second.
    const std::vector<std::string> repeats{words[0], words[0], words[17], words[2'999], words[5], "ёж", "ёж"};
    words.insert(words.begin() + 1, repeats.begin(), repeats.begin() + 2);
    words.insert(words.begin() + 1'500, repeats.begin() + 2, repeats.end());
    words.push_back(words[1'000]);
    // Views are taken only after the last change to the vector, since its growth can move the
    // strings they point to.
    const std::vector<std::string_view> views(words.begin(), words.end());

    WordSet fromUtf8;
    fromUtf8.Insert(ToUtf16(words[10]));  // held before: the bulk insert skips it too
    fromUtf8.InsertAllUtf8(views);
    WordSet fromUtf16;
    for (const std::string& word : words) {
        fromUtf16.Insert(ToUtf16(word));
    }
    // Equal sizes, together with finding each inserted word below, mean that the bulk insert added
    // nothing else.
    EXPECT_EQ(fromUtf8.Size(), fromUtf16.Size());
    for (const std::string& word : words) {
        ASSERT_TRUE(fromUtf8.Contains(ToUtf16(word))) << word;
    }
    EXPECT_FALSE(fromUtf8.Contains(u"ё"));
    EXPECT_FALSE(fromUtf8.Contains(u""));
}

TEST(WordSet, InsertAllUtf8StopsAtAMalformedWordKeepingTheOnesBefore) {
    std::vector<std::string> words;
    for (const std::u16string& word : ManyWords(40)) {
        words.push_back(ToUtf8(word));
    }
    // The byte C3 opens a two-byte UTF-8 sequence, and the word ends before the second byte.
    words[30] = "bad\xC3";
    const std::vector<std::string_view> views(words.begin(), words.end());
    WordSet set;
    EXPECT_THROW(set.InsertAllUtf8(views), std::invalid_argument);
    EXPECT_EQ(set.Size(), 30u);
    for (size_t i = 0; i < words.size(); ++i) {
        // Words 0 to 29 must be present and the later ones absent. For index 30 the lookup uses
        // the valid part "bad", which must not have been stored as a cut-off word.
        EXPECT_EQ(set.Contains(ToUtf16(i == 30 ? "bad" : words[i])), i < 30) << i;
    }
    EXPECT_TRUE(set.Insert(u"after"));  // still usable
    EXPECT_TRUE(set.Contains(ToUtf16(words[29])));
}

TEST(WordSet, ClearEmptiesTheSetAndLeavesItUsable) {
    WordSet set;
    EXPECT_FALSE(set.Contains(u""));  // an empty set has no table yet
    set.Reserve(100, 1'000);
    set.Insert(u"tree");
    // Clearing comes after an insert so that there is a table to empty, unlike in the first
    // lookup.
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(u"tree"));
    EXPECT_TRUE(set.Insert(u"tree"));
    EXPECT_TRUE(set.Contains(u"tree"));
}

}  // namespace
}  // namespace glyphora
