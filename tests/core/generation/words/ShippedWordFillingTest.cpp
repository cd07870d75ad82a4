/*
 * Fills generated boards with words from the language files under the assets folder, once with the
 * "en" lists and once with the "ru" lists. For each descriptor up to three layouts are generated,
 * WordsFabric::FillLevel puts words on them, and the result is checked against the dictionary
 * singleton the language was loaded into. The words of one board are the excluded words of the
 * next, so the levels of a descriptor have to run in order.
 */
#include "core/generation/Generator.h"
#include "core/generation/levels/AbstractLevelManager.h"
#include "core/generation/words/GridTemplateRandomHolder.h"
#include "core/generation/words/WordsFabric.h"
#include "core/generation/words/WordsRandomHolder.h"
#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

// Without the environment variable the path is relative, so the test then has to be started from
// the directory that holds "assets".
std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root ? std::filesystem::path(root) : std::filesystem::path("assets");
}

// Every board size the managers hand out, each with a gradation, and the daily board.
std::vector<LevelDescriptor> DescriptorsOfEverySize(int32_t longestWord) {
    std::vector<LevelDescriptor> descriptors;
    int32_t gradation = 2;
    for (const StaticLevelDescriptor& entry : AbstractLevelManager::StaticLevelDescriptors) {
        descriptors.emplace_back(entry, gradation, 0);
        // Gradations run 2, 3, 4, 5 and start again at 2, so neighbouring sizes are filled at
        // different difficulties.
        gradation = gradation == 5 ? 2 : gradation + 1;
    }
    descriptors.emplace_back(9, WordSizeLimits(3, 12), 4, 1000);
    // The upper limit is cut to the longest word of the loaded language; a longer row would have
    // no word to take.
    descriptors.emplace_back(10, WordSizeLimits(4, std::min(12, longestWord)), 3, 0);
    return descriptors;
}

class ShippedWordFillingTest : public ::testing::TestWithParam<const char*> {
protected:
    // The dictionary is shared by the whole process, so the loaded language must not stay behind
    // for the next test.
    ~ShippedWordFillingTest() override { WordsDataManager::ResetInstance(); }

    RecordingCrashReporter crashes;
};

TEST_P(ShippedWordFillingTest, BoardsOfEverySizeFillWithDistinctGameWordsOfTheirRowsLengths) {
    WordsDataManager::ResetInstance();
    WordsDataManager& dictionary = WordsDataManager::Instance();
    ASSERT_TRUE(WordFiles::LoadLanguage(dictionary, AssetsRoot(), GetParam()));
    // A copy of the first five-letter word; its length has to match the 5 passed to GenerateRows
    // below.
    const std::u16string packWord = dictionary.GetWordsByLength(5).front();
    int packWordRows = 0;

    for (const LevelDescriptor& descriptor : DescriptorsOfEverySize(dictionary.GetMaxWordSize())) {
        std::vector<std::u16string> previousWords;  // excluded, as the words of a level played before
        int boards = 0;
        for (int32_t level = 0; level < 3; ++level) {
            // Levels 0 and 2 ask for a pack word row, level 1 for none.
            const bool withPackWord = level != 1;
            GridTemplateRandomHolder layout("1", level, descriptor);
            GeneratedLevelAnalyticData record;
            const auto generated =
                Generator::GenerateRows(descriptor, withPackWord ? 5 : 0, layout.NonFilterRandom(), record);
            // One seed may yield no layout; the check after the loop only wants one board out of
            // the three attempts.
            if (!generated) {
                continue;
            }
            ++boards;
            WordsRandomHolder words("1", level, descriptor.DifficultyGradation(),
                                    descriptor.WordListSeedSalt());
            const std::vector<LevelWord> filled = WordsFabric::FillLevel(
                generated->rows, descriptor.DifficultyGradation(),
                withPackWord ? std::optional<std::u16string_view>(packWord) : std::nullopt, words,
                previousWords, crashes);

            ASSERT_EQ(filled.size(), generated->rows.size());
            std::set<std::u16string> distinct;
            for (size_t i = 0; i < filled.size(); ++i) {
                const std::u16string& word = filled[i].Word();
                const Row& row = generated->rows[i];
                distinct.insert(word);
                // The pack word is given, not drawn, so the difficulty share and the exclusions do
                // not apply to its row.
                if (row.IsPackWord()) {
                    EXPECT_EQ(word, packWord);
                    ++packWordRows;
                    continue;
                }
                const std::vector<std::u16string>& list = dictionary.GetWordsByLength(row.Length());
                // A word missing from the list gets an index equal to the list's size and fails
                // the next check too, as the share is at most the whole list. At gradation 2 and
                // 1000 words the index has to be below 400.
                const auto index = std::find(list.begin(), list.end(), word) - list.begin();
                // Within the gradation's share of the list, as the list runs from easy to hard.
                EXPECT_LT(static_cast<float>(index), std::max(0.1F, descriptor.DifficultyGradation() * 0.2F) *
                                                         static_cast<float>(list.size()))
                    << ToUtf8(word);
                EXPECT_NE(word, packWord);
                EXPECT_EQ(std::count(previousWords.begin(), previousWords.end(), word), 0) << ToUtf8(word);
            }
            EXPECT_EQ(distinct.size(), filled.size()) << descriptor.ToString();
            // Replaced, not added to: only the last board built is excluded from the next.
            previousWords.clear();
            for (const LevelWord& word : filled) {
                previousWords.push_back(word.Word());
            }
        }
        EXPECT_GT(boards, 0) << descriptor.ToString();
    }
    // Shows that the pack word branch above really ran.
    EXPECT_GT(packWordRows, 0);
    EXPECT_TRUE(crashes.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedWordFillingTest, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace glyphora::test
