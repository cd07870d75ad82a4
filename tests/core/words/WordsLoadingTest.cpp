/*
 * Follows a load from file texts to the filled dictionary, the log lines and the state of the
 * global random generator. The fixture captures the log and owns the dictionary that each test
 * loads into. The first tests use small texts, with an empty optional standing for a file that
 * can't be read. The later ones compare the generator after a load with a standard one that makes
 * the same draws, because code that draws after a load depends on that state.
 */
#include "core/words/WordsLoading.h"

#include "engine/log/Log.h"
#include "engine/random/GlobalRandom.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

using Words = std::vector<std::u16string>;

// Collects the engine's log lines for one test and restores standard error afterwards.
class WordsLoading : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { Log::SetSink({}); }

    // Keeps the logged order, which lets a test compare whole lists of lines.
    std::vector<std::string> LinesOf(LogLevel level) const {
        std::vector<std::string> result;
        for (const auto& [lineLevel, text] : lines) {
            if (lineLevel == level) {
                result.push_back(text);
            }
        }
        return result;
    }

    std::vector<std::pair<LogLevel, std::string>> lines;
    WordsDataManager dictionary;
};

TEST_F(WordsLoading, GameWordsMissingFromTheFrequencyListStandTwiceAndAreLoggedOnce) {
    LoadWordsFromTexts(dictionary, "cat\t50\nmouse\t40\ntree\t30\n",
                       "house big\nzebra\ncat\nmouse\nyak\nhorse\n");

    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"cat", u"yak", u"yak"}));
    // The missing words are added a second time after the whole file. The four five-letter words
    // come first in file order, then "house", "zebra" and "horse" again; "mouse" has a frequency
    // line and stands once.
    EXPECT_EQ(dictionary.GetWordsByLength(5),
              (Words{u"house", u"zebra", u"mouse", u"horse", u"house", u"zebra", u"horse"}));
    EXPECT_FALSE(dictionary.ContainsWordsForAmount(4));  // "tree" is only a frequency word
    EXPECT_TRUE(dictionary.Contains(u"tree"));
    EXPECT_TRUE(dictionary.Contains(u"zebra"));
    // One warning names the missing words of all lengths, in file order.
    EXPECT_EQ(LinesOf(LogLevel::Warning),
              std::vector<std::string>{"Game words missing from the frequency list: house,zebra,yak,horse"});
}

TEST_F(WordsLoading, EveryFrequencyLineAddsItsWordWhateverItsNumber) {
    // The numbers here are a word, an empty field, an absent field and valid ones, and "emu" has
    // two lines. None of this may make a word count as missing.
    LoadWordsFromTexts(dictionary, "cat\tmany\r\ndog\t\r\nowl\r\nemu\t7\nemu\t9\nThe\t1",
                       "cat\ndog\nowl\nemu\n");
    for (const char16_t* word : {u"cat", u"dog", u"owl", u"emu", u"The"}) {
        EXPECT_TRUE(dictionary.Contains(word));
    }
    EXPECT_FALSE(dictionary.Contains(u"the"));
    // Each word stands once, which shows that it was found in the frequency list.
    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"cat", u"dog", u"owl", u"emu"}));
    EXPECT_TRUE(LinesOf(LogLevel::Warning).empty());
}

TEST_F(WordsLoading, AnUnreadableFrequencyFileLeavesEveryGameWordTwice) {
    LoadWordsFromTexts(dictionary, std::nullopt, "cat\ndog\n");
    // Without frequencies each game word counts as missing, so the whole list is repeated after
    // itself.
    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"cat", u"dog", u"cat", u"dog"}));
    EXPECT_TRUE(dictionary.Contains(u"dog"));
}

TEST_F(WordsLoading, AnUnreadableGameWordFileLeavesNoGameWords) {
    LoadWordsFromTexts(dictionary, "cat\t3\n", std::nullopt);
    EXPECT_TRUE(dictionary.Contains(u"cat"));
    EXPECT_FALSE(dictionary.ContainsWordsForAmount(3));
}

TEST_F(WordsLoading, AFileThatIsNotUtf8IsLoggedAndSkipped) {
    // The byte FF can't occur in UTF-8. It spoils the whole text, including the valid "cat" line
    // before it, while the game words still load and count as missing.
    LoadWordsFromTexts(dictionary, "cat\t3\n\xff\xfe\n", "dog\n");
    EXPECT_FALSE(dictionary.Contains(u"cat"));
    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"dog", u"dog"}));
    EXPECT_EQ(LinesOf(LogLevel::Error).size(), 1u);
}

TEST_F(WordsLoading, LoadingAnotherLanguageReplacesTheDictionary) {
    LoadWordsFromTexts(dictionary, "cat\t3\nhouse\t2\n", "house\n");
    LoadWordsFromTexts(dictionary, "кот\t3\nдом\t2\n", "дом\n");
    EXPECT_FALSE(dictionary.Contains(u"cat"));
    EXPECT_FALSE(dictionary.ContainsWordsForAmount(5));
    EXPECT_TRUE(dictionary.Contains(u"кот"));
    // The second load starts from an empty dictionary. "дом" is in the new frequency list and
    // therefore stands once.
    EXPECT_EQ(dictionary.GetWordsByLength(3), (Words{u"дом"}));
}

TEST_F(WordsLoading, AFrequencyLoadReseedsTheGlobalGeneratorWhateverWasDrawnBefore) {
    // Moves the generator by the given number of draws, loads, and returns the next two draws,
    // which must not depend on that number.
    const auto drawsAfterLoading = [&](int drawnBefore) {
        for (int i = 0; i < drawnBefore; ++i) {
            GlobalRandom::Value();
        }
        LoadWordsFromTexts(dictionary, "cat\t3\ndog\t3\nemu\t1\n", std::nullopt);
        return std::vector<int32_t>{GlobalRandom::Range(1000000), GlobalRandom::Range(1000000)};
    };
    const std::vector<int32_t> first = drawsAfterLoading(0);
    EXPECT_EQ(drawsAfterLoading(7), first);
    EXPECT_EQ(drawsAfterLoading(1), first);

    // The load draws from it: the generator stands past the seed, not at it.
    GlobalRandom::Seed(PARSER_RANDOM_SEED);
    EXPECT_NE((std::vector<int32_t>{GlobalRandom::Range(1000000), GlobalRandom::Range(1000000)}), first);
}

// Enough later draws that a generator one draw ahead or behind cannot match.
constexpr int DRAWS_COMPARED = 1000;
constexpr int32_t DRAW_BOUND = 1'000'000;

std::vector<int32_t> NextDraws() {
    std::vector<int32_t> draws;
    for (int i = 0; i < DRAWS_COMPARED; ++i) {
        draws.push_back(GlobalRandom::Range(DRAW_BOUND));
    }
    return draws;
}

// The draws after the game's frequency loads ever since they shuffled the file's lines on the standard
// generator: seeded, then uniform draws below lines, lines - 1, ..., 2.
std::vector<int32_t> DrawsAfterShufflingLines(size_t lines) {
    std::mt19937 standard(PARSER_RANDOM_SEED);
    // The distribution may take more than one raw value for a result, so skipping a fixed number
    // of raw values would not reach the same state. With 0 or 1 lines nothing is drawn and the
    // generator stays at its seed.
    for (size_t n = lines; n > 1; --n) {
        std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(n) - 1)(standard);
    }
    std::vector<int32_t> draws;
    for (int i = 0; i < DRAWS_COMPARED; ++i) {
        // The standard distribution includes its upper limit while Range excludes its bound, hence
        // the minus one.
        draws.push_back(std::uniform_int_distribution<int32_t>(0, DRAW_BOUND - 1)(standard));
    }
    return draws;
}

TEST_F(WordsLoading, AFrequencyLoadLeavesTheGeneratorWhereShufflingItsLinesDid) {
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        // The names start over at "w0" after 3000 lines, so 2000 lines are repeats. Every seventh
        // line has no number and is followed by a blank line, which must not add a draw.
        many += "w" + std::to_string(i % 3000) + (i % 7 == 0 ? "\r\n\n" : "\t1\n");
    }
    // In the mixed text the five lines are "cat", "dog", "cat" again, "owl" and the last one,
    // whose word before the tab is empty but which still counts.
    const struct {
        std::string text;
        size_t lines;  // the non-empty lines, repeats included
    } cases[] = {
        {"", 0},
        {"\r\n\n", 0},
        {"cat", 1},
        {"cat\t3\ndog\t3\nemu\t1\n", 3},
        {"\r\n\ncat\t9\r\n\r\ndog\n\ncat\t1\nowl\tmany\n\tno word", 5},
        {"ёж\t5\nstraße\t4\n😀\t3", 3},
        {many, 5000},
    };
    for (const auto& c : cases) {
        // Each case starts from the same state, so a match can't be left over from the case
        // before.
        GlobalRandom::ResetForTests();
        LoadFrequenciesFromText(dictionary, c.text);
        // The cases with 0 lines still expect a seeded generator: an empty text reseeds it
        // although nothing is shuffled.
        EXPECT_EQ(NextDraws(), DrawsAfterShufflingLines(c.lines))
            << testing::PrintToString(c.text.substr(0, 40));
    }

    // A text that is not UTF-8 adds nothing and leaves the generator alone.
    GlobalRandom::ResetForTests();
    // Records the draws of a freshly reset generator, then resets it again so that the rejected
    // load begins from the same point.
    const std::vector<int32_t> untouched = NextDraws();
    GlobalRandom::ResetForTests();
    LoadFrequenciesFromText(dictionary, "cat\t3\n\xff\n");
    EXPECT_EQ(NextDraws(), untouched);
}

}  // namespace
}  // namespace glyphora
