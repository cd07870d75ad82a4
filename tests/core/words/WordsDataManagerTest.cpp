/*
 * Describes the dictionary's two views of its words: the set of accepted words and the lists of
 * game words by length. AddAllWords feeds only the first, while AddGameWords feeds both. The tests
 * also cover what lookups do when a length has no game words, and the shared instance that lives
 * beyond a single test.
 */
#include "core/words/WordsDataManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using Words = std::vector<std::u16string>;

TEST(WordsDataManager, GameWordsAreGroupedByLengthInInsertionOrderAndAccepted) {
    WordsDataManager dictionary;
    // These words are accepted but join no list: "sun" has three letters and is still absent from
    // the list for length 3 below.
    dictionary.AddAllWords({u"tree", u"sun"});
    dictionary.AddGameWords({u"house", u"cat", u"mouse", u"cat"});

    EXPECT_EQ(dictionary.GetWordsByLength(5), (Words{u"house", u"mouse"}));
    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"cat", u"cat"}));
    EXPECT_EQ(dictionary.GetMinWordSize(), 3);
    EXPECT_EQ(dictionary.GetMaxWordSize(), 5);
    for (const char16_t* word : {u"tree", u"sun", u"house", u"cat", u"mouse"}) {
        EXPECT_TRUE(dictionary.Contains(word));
    }
}

TEST(WordsDataManager, AddGameWordsReturnsTheOnesNotAcceptedBefore) {
    WordsDataManager dictionary;
    dictionary.AddAllWords({u"cat"});
    // "cat" was accepted through AddAllWords and the second "dog" by this same call, so neither is
    // returned.
    EXPECT_EQ(dictionary.AddGameWords({u"dog", u"cat", u"dog", u"elephant"}), (Words{u"dog", u"elephant"}));
    EXPECT_EQ(dictionary.AddGameWords({u"dog"}), Words{});
    // The list takes each game word passed in, accepted before or not: three from the first call
    // and one from the second.
    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"dog", u"cat", u"dog", u"dog"}));
    EXPECT_EQ(dictionary.GetWordsByLength(8), Words{u"elephant"});
}

TEST(WordsDataManager, ContainsIsExactAndCaseSensitive) {
    WordsDataManager dictionary;
    dictionary.AddAllWords({u"straße", u"ёж"});
    EXPECT_TRUE(dictionary.Contains(u"straße"));
    // Near misses: other case, "ss" for "ß", a missing last letter, a trailing blank, "е" for "ё",
    // and the empty word.
    for (const char16_t* word : {u"Straße", u"STRASSE", u"strasse", u"straß", u"straße ", u"еж", u""}) {
        EXPECT_FALSE(dictionary.Contains(word));
    }
}

TEST(WordsDataManager, LengthsKnownOnlyFromTheFrequencyListHaveNoGameWords) {
    WordsDataManager dictionary;
    dictionary.AddAllWords({u"elephant"});
    dictionary.AddGameWords({u"cat"});
    EXPECT_TRUE(dictionary.Contains(u"elephant"));
    EXPECT_FALSE(dictionary.ContainsWordsForAmount(8));
    EXPECT_TRUE(dictionary.ContainsWordsForAmount(3));
    // An unknown length throws instead of giving an empty list, so callers ask
    // ContainsWordsForAmount first.
    EXPECT_THROW(dictionary.GetWordsByLength(8), std::out_of_range);
}

TEST(WordsDataManager, TheReturnedListIsTheStoredOne) {
    WordsDataManager dictionary;
    dictionary.AddGameWords({u"cat"});
    // Held as a reference across the next insertion, which must extend this same vector and not
    // replace it.
    const Words& list = dictionary.GetWordsByLength(3);
    dictionary.AddGameWords({u"dog"});
    EXPECT_EQ(&list, &dictionary.GetWordsByLength(3));
    EXPECT_EQ(list, (Words{u"cat", u"dog"}));
}

TEST(WordsDataManager, ClearEmptiesWordsAndLengths) {
    WordsDataManager dictionary;
    dictionary.AddAllWords({u"tree"});
    dictionary.AddGameWords({u"cat"});
    dictionary.Clear();
    EXPECT_FALSE(dictionary.Contains(u"tree"));
    EXPECT_FALSE(dictionary.Contains(u"cat"));
    EXPECT_FALSE(dictionary.ContainsWordsForAmount(3));
    // With no game words there is no shortest or longest length to return.
    EXPECT_THROW(dictionary.GetMinWordSize(), std::out_of_range);
    EXPECT_THROW(dictionary.GetMaxWordSize(), std::out_of_range);
}

TEST(WordsDataManager, ResetInstanceStartsTheSharedDictionaryEmpty) {
    WordsDataManager::Instance().AddAllWords({u"tree"});
    EXPECT_TRUE(WordsDataManager::Instance().Contains(u"tree"));
    // The shared dictionary keeps its words from one test to the next in a process, so a test that
    // fills it has to reset it.
    WordsDataManager::ResetInstance();
    EXPECT_FALSE(WordsDataManager::Instance().Contains(u"tree"));
}

}  // namespace
}  // namespace glyphora
