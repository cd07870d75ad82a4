/*
 * Pins down how WordsFabric turns rows into words: which part of a list a gradation opens, which
 * draws are rejected, and how a fill fails. The tests run on a small fixed dictionary whose list
 * sizes make the outcomes countable by hand. Rows come from StraightRows, random numbers from a
 * holder seeded by pack id, level, gradation and salt, and CountingWordsRandomHolder shows how
 * many draws a fill took. The dictionary is a shared singleton, which the fixtures replace before
 * each test and empty after it.
 */
#include "core/generation/words/WordsFabric.h"

#include "core/generation/SeededRandom.h"
#include "core/generation/words/RandomWordsRandomHolder.h"
#include "core/generation/words/WordFillingError.h"
#include "core/generation/words/WordFillingTestSupport.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

// The order matters: the gradation test expects the first n entries to be exactly the words that
// can be reached.
const std::vector<std::u16string> LIST_OF_3{u"ant", u"bee", u"cat", u"dog", u"eel",
                                            u"fox", u"gnu", u"hen", u"owl", u"yak"};
const std::vector<std::u16string> LIST_OF_4{u"bear", u"crab", u"deer", u"duck", u"frog",
                                            u"goat", u"hare", u"lion", u"mole", u"seal"};

// Ten words of 3 and of 4 letters, two of 5, one of 6, none of 7, one of 8.
std::vector<std::u16string> FixtureWords() {
    // List sizes are part of the tests: the single six-letter word forces repeats, the two
    // five-letter words leave only "horse" at gradation 2, and the gap at seven letters gives a
    // length without words. "собака" counts as six because lengths are in UTF-16 code units.
    std::vector<std::u16string> words = LIST_OF_3;
    words.insert(words.end(), LIST_OF_4.begin(), LIST_OF_4.end());
    words.insert(words.end(), {u"horse", u"zebra", u"собака", u"elephant"});
    return words;
}

std::vector<std::u16string> Texts(const std::vector<LevelWord>& words) {
    std::vector<std::u16string> texts;
    for (const LevelWord& word : words) {
        texts.push_back(word.Word());
    }
    return texts;
}

class WordsFabricTest : public DictionaryTest {
protected:
    WordsFabricTest() : DictionaryTest(FixtureWords()) {}

    // Passes the fixture's crash reporter along, so a test can check afterwards what a fill
    // reported.
    std::vector<LevelWord> Fill(const StraightRows& board, int32_t gradation,
                                std::optional<std::u16string_view> packWord, WordsRandomHolder& holder,
                                const std::vector<std::u16string>& excluded = {}) {
        return WordsFabric::FillLevel(board.rows, gradation, packWord, holder, excluded, crashes);
    }

    /// The failure of filling these rows, which must fail.
    WordFillingError FailureOf(const StraightRows& board, int32_t gradation,
                               std::optional<std::u16string_view> packWord, WordsRandomHolder& holder,
                               const std::vector<std::u16string>& excluded = {}) {
        // Only WordFillingError is caught; another exception type leaves the function and fails
        // the test by itself.
        try {
            Fill(board, gradation, packWord, holder, excluded);
        } catch (const WordFillingError& error) {
            return error;
        }
        // A non-fatal failure, because a fatal one can only be used in a function returning void.
        // The error returned next merely satisfies the return type.
        ADD_FAILURE() << "the level was filled";
        return WordFillingError(WordFillingFailure::PackWordRowMismatch, "none");
    }

    LogCapture log;
    RecordingCrashReporter crashes;
};

TEST_F(WordsFabricTest, EveryRowGetsAGameWordOfItsLengthOnItsCellsAndThePackWordRowThePackWord) {
    // Row 5 has four cells and is marked for the pack word. "wolf" is not in the dictionary, so it
    // can only come from the argument, and the list check below leaves that row out.
    const StraightRows board({3, 4, 3, 5, 6, 4, 3}, 5);
    WordsRandomHolder holder("1", 7, 5, 0);
    const std::vector<LevelWord> words = Fill(board, 5, u"wolf", holder);

    ASSERT_EQ(words.size(), board.rows.size());
    EXPECT_EQ(words[5].Word(), u"wolf");
    std::set<std::u16string> distinct;
    for (size_t i = 0; i < words.size(); ++i) {
        const Row& row = board.rows[i];
        if (i != 5) {
            const std::vector<std::u16string>& list =
                WordsDataManager::Instance().GetWordsByLength(row.Length());
            EXPECT_NE(std::find(list.begin(), list.end(), words[i].Word()), list.end()) << i;
        }
        // Has to hold before the loop, which uses one index for the letters, the word's code units
        // and the row's points.
        ASSERT_EQ(words[i].Letters().size(), static_cast<size_t>(row.Length()));
        for (size_t letter = 0; letter < words[i].Letters().size(); ++letter) {
            EXPECT_EQ(words[i].Letters()[letter].Char(), words[i].Word()[letter]);
            EXPECT_EQ(words[i].Letters()[letter].Position().X(), row.Points()[letter]->IndexX());
            EXPECT_EQ(words[i].Letters()[letter].Position().Y(), row.Points()[letter]->IndexY());
        }
        distinct.insert(words[i].Word());
    }
    EXPECT_EQ(distinct.size(), words.size());
    EXPECT_TRUE(crashes.messages.empty());
}

TEST_F(WordsFabricTest, TheSameSeedsGiveTheSameWordsAndEachLengthDrawsOnItsOwn) {
    // Two holders with equal arguments; a holder's generators move on with each draw, so reusing
    // the first one would not repeat its words.
    WordsRandomHolder first("7", 12, 4, 1000);
    WordsRandomHolder again("7", 12, 4, 1000);
    const std::vector<std::u16string> mixed =
        Texts(Fill(StraightRows({3, 4, 3, 4, 3}), 4, std::nullopt, first));
    EXPECT_EQ(Texts(Fill(StraightRows({3, 4, 3, 4, 3}), 4, std::nullopt, again)), mixed);

    // The words of one length do not depend on the rows of other lengths between them.
    WordsRandomHolder grouped("7", 12, 4, 1000);
    const std::vector<std::u16string> byLength =
        Texts(Fill(StraightRows({4, 4, 3, 3, 3}), 4, std::nullopt, grouped));
    // The grouped board has its two four-letter rows first, so they match mixed rows 1 and 3, and
    // its three-letter rows match mixed rows 0, 2 and 4. This holds only if each length has a
    // generator of its own.
    EXPECT_EQ(byLength, (std::vector<std::u16string>{mixed[1], mixed[3], mixed[0], mixed[2], mixed[4]}));

    WordsRandomHolder salted("7", 12, 4, 2000);
    // Only the salt differs; one differing word is enough to pass.
    EXPECT_NE(Texts(Fill(StraightRows({3, 4, 3, 4, 3}), 4, std::nullopt, salted)), mixed);
}

TEST_F(WordsFabricTest, TheGradationDecidesHowFarIntoEachListWordsAreDrawnFrom) {
    struct Case {
        float wordsDifficulty;
        size_t reachable;  // of the ten words of 3 letters
    };
    // 0.2 a gradation step, never below a tenth nor beyond the list.
    for (const Case c : {Case{0.0F, 1}, Case{0.2F, 2}, Case{0.4F, 4}, Case{3 * 0.2F, 6}, Case{4 * 0.2F, 8},
                         Case{5 * 0.2F, 10}, Case{7 * 0.2F, 10}}) {
        std::set<std::u16string> drawn;
        for (int32_t seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            // The words of 300 seeds are collected and compared with the exact prefix, so drawing
            // too far into the list fails as well as never reaching its last allowed word. With
            // ten words, 0.4 gives 4, 0.0 is raised to a tenth and gives 1, and 1.4 is cut to 10.
            drawn.insert(WordsFabric::GetWordForRow(3, c.wordsDifficulty, random));
        }
        EXPECT_EQ(drawn, std::set<std::u16string>(LIST_OF_3.begin(), LIST_OF_3.begin() + c.reachable))
            << c.wordsDifficulty;
    }
    // Of two words, 0.4 reaches none past the first.
    for (int32_t seed = 0; seed < 50; ++seed) {
        SeededRandom random(seed);
        // The share is 0.4 * 2 = 0.8 of a word, and index 0 is the only one below that.
        EXPECT_EQ(WordsFabric::GetWordForRow(5, 0.4F, random), u"horse");
    }
}

TEST_F(WordsFabricTest, ALevelNeverRepeatsAWordNorShowsThePackWordOrAnExcludedWordElsewhere) {
    // Eight rows of three letters and seven words left for them besides the pack word: every rejection
    // occurs.
    const StraightRows board({3, 3, 3, 3, 3, 3, 3, 3}, 2);
    // Ten words less these two leave eight for eight rows, one of them "cat" on its own row. The
    // set of words is therefore the same at each seed, and only their order and the number of
    // rejected draws vary.
    const std::vector<std::u16string> excluded{u"ant", u"owl"};
    for (int32_t level = 0; level < 20; ++level) {
        WordsRandomHolder holder("1", level, 5, 0);
        const std::vector<std::u16string> words = Texts(Fill(board, 5, u"cat", holder, excluded));
        // Eight distinct texts on eight rows also prove that no word was used twice.
        EXPECT_EQ(std::set<std::u16string>(words.begin(), words.end()),
                  (std::set<std::u16string>{u"bee", u"cat", u"dog", u"eel", u"fox", u"gnu", u"hen", u"yak"}));
        EXPECT_EQ(words[2], u"cat");
    }
}

TEST_F(WordsFabricTest, ARowLengthWithoutGameWordsFailsWithoutDrawingForIt) {
    // 7 lies in a gap between filled lengths, 2 is below the shortest word and 9 beyond the
    // longest.
    for (const int32_t length : {7, 2, 9}) {
        CountingWordsRandomHolder holder("1", 0, 5, 0);
        const WordFillingError error = FailureOf(StraightRows({3, length}), 5, std::nullopt, holder);
        EXPECT_EQ(error.Reason(), WordFillingFailure::NoWordsForLength);
        EXPECT_EQ(std::string(error.what()), "There is no words for " + std::to_string(length) + " length!");
        // The first row has nothing to clash with, so one draw settles it; the second must fail
        // before asking for a generator.
        EXPECT_EQ(holder.requests, 1) << "only the first row drew";
    }
    // A length without words is only thrown, unlike the exhausted search further down, which is
    // also reported.
    EXPECT_TRUE(crashes.messages.empty());
}

TEST_F(WordsFabricTest, APackWordRowThatTheWordDoesNotFitFailsBeforeAnyDraw) {
    // The marked row has five cells: "wolf" is one letter short, and the second case has no pack
    // word at all.
    for (const std::optional<std::u16string_view> packWord :
         {std::optional<std::u16string_view>(u"wolf"), std::optional<std::u16string_view>()}) {
        CountingWordsRandomHolder holder("1", 0, 5, 0);
        const WordFillingError error = FailureOf(StraightRows({3, 4, 5}, 2), 5, packWord, holder);
        EXPECT_EQ(error.Reason(), WordFillingFailure::PackWordRowMismatch);
        EXPECT_STREQ(error.what(), "");
        // The marked row comes last, so zero requests shows that the pack word is checked before
        // the rows ahead of it are filled.
        EXPECT_EQ(holder.requests, 0);
    }
}

TEST_F(WordsFabricTest, TheThousandAndFirstRepeatedDrawOfARowFailsTheLevelAndIsReported) {
    // One word of six letters for two rows: the second row repeats it at every draw.
    CountingWordsRandomHolder holder("1", 0, 5, 0);
    const WordFillingError error = FailureOf(StraightRows({6, 6}), 5, std::nullopt, holder);
    const std::string message = "ANR. WordsFabric.FillLevel. Can not find new word for 6. Last found: собака";
    EXPECT_EQ(error.Reason(), WordFillingFailure::NoNewWordFound);
    EXPECT_EQ(std::string(error.what()), message);
    // One draw for the first row, then 1001 for the second: a thousand repeats are tolerated and
    // the next one ends the search.
    EXPECT_EQ(holder.requests, 1 + 1001);
    // The same text goes to the exception, the crash reporter and the error log.
    EXPECT_EQ(crashes.messages, std::vector<std::string>{message});
    EXPECT_TRUE(log.Contains(LogLevel::Error, message));
}

TEST_F(WordsFabricTest, DrawsRejectedAsThePackWordOrAnExcludedWordEndTheSameWayAfterTheSameLimit) {
    // At gradation 2 only "horse" of the two five-letter words can be drawn.
    struct Case {
        std::optional<size_t> packWordRow;
        std::optional<std::u16string_view> packWord;
        std::vector<std::u16string> excluded;
    };
    // The pack word on the row after the one that keeps drawing it; or the word excluded, no pack word.
    for (const Case& c : {Case{1, u"horse", {}}, Case{std::nullopt, std::nullopt, {u"horse"}}}) {
        // The reporter belongs to the fixture and would still hold the message of the case before.
        crashes.messages.clear();
        CountingWordsRandomHolder holder("1", 0, 2, 0);
        const WordFillingError error =
            FailureOf(StraightRows({5, 5}, c.packWordRow), 2, c.packWord, holder, c.excluded);
        const std::string message =
            "ANR. WordsFabric.FillLevel. Can not find new word for 5. Last found: horse";
        EXPECT_EQ(error.Reason(), WordFillingFailure::NoNewWordFound);
        EXPECT_EQ(std::string(error.what()), message);
        // Row 0 never gets a word, so there is no successful draw to add to the 1001.
        EXPECT_EQ(holder.requests, 1001);
        EXPECT_EQ(crashes.messages, std::vector<std::string>{message});
    }
}

TEST_F(WordsFabricTest, TheWordListHelpersCompareWholeTexts) {
    const StraightRows board({3});
    // LevelWord requires as many positions as letters, hence the row of three cells.
    const std::vector<LevelWord> words{
        LevelWord(u"cat", Point::PointsToLevelPositions(board.rows[0].Points()))};
    EXPECT_TRUE(WordsFabric::IsWordInList(words, u"cat"));
    EXPECT_FALSE(WordsFabric::IsWordInList(words, u"ca"));
    EXPECT_FALSE(WordsFabric::IsWordInList(words, u"Cat"));
    const std::vector<std::u16string> excluded{u"cats"};
    // An excluded word that merely begins with the text does not filter it.
    EXPECT_FALSE(WordsFabric::IsFiltered(excluded, u"cat"));
    EXPECT_TRUE(WordsFabric::IsFiltered(excluded, u"cats"));
    EXPECT_FALSE(WordsFabric::IsFiltered({}, u"cat"));
}

// Words of four letters, enough that two daily fills agreeing by chance is out of the question.
std::vector<std::u16string> ManyWords() {
    // 26 * 26 = 676 words, so two independent fills of six rows agree about once in 10^17 runs.
    std::vector<std::u16string> words;
    for (char16_t a = u'a'; a <= u'z'; ++a) {
        for (char16_t b = u'a'; b <= u'z'; ++b) {
            words.push_back(std::u16string{u'q', a, b, u'x'});
        }
    }
    return words;
}

// Needs its own dictionary: with the ten-word lists above, two random fills could agree by chance
// far more easily.
class DailyWordsTest : public DictionaryTest {
protected:
    DailyWordsTest() : DictionaryTest(ManyWords()) {}
};

TEST_F(DailyWordsTest, TheDailyHolderGivesDifferentWordsOnDifferentRuns) {
    RecordingCrashReporter crashes;
    const StraightRows board({4, 4, 4, 4, 4, 4});
    RandomWordsRandomHolder first;
    RandomWordsRandomHolder second;
    const std::vector<std::u16string> words =
        Texts(WordsFabric::FillLevel(board.rows, 5, std::nullopt, first, {}, crashes));
    EXPECT_EQ(std::set<std::u16string>(words.begin(), words.end()).size(), words.size());
    // Fails if two holders created one right after the other start from the same seed.
    EXPECT_NE(Texts(WordsFabric::FillLevel(board.rows, 5, std::nullopt, second, {}, crashes)), words);
}

}  // namespace
}  // namespace glyphora::test
