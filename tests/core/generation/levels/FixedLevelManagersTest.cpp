/*
 * Checks two level managers whose board stays the same: the simple one and the daily one. Most
 * tests build a manager, ask it for a descriptor and compare the board dimension, word size
 * limits, gradation and salt. The simple manager's gradation comes from the global level, while
 * the daily result depends on the loaded words and on a remote exponent. The daily tests therefore
 * fill the shared WordsDataManager before they ask.
 */
#include "core/generation/levels/DailyGameLevelManager.h"
#include "core/generation/levels/SimpleLevelManager.h"

#include "core/generation/levels/LevelManagerTestSupport.h"
#include "core/words/WordsDataManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace glyphora::test {
namespace {

using FixedLevelManagersTest = LevelManagerTest;

TEST_F(FixedLevelManagersTest, TheSimpleManagerKeepsItsBoardAndRaisesOnlyTheGradation) {
    struct Case {
        int32_t globalLevel;
        int32_t gradation;
    };
    // 0.0024 a level; with the exponent 0.75 a gradation step ends where (level × 0.0024) ^ 0.75 × 5 is
    // whole.
    for (const Case c : {Case{0, 2}, Case{122, 2}, Case{123, 3}, Case{417, 5}, Case{100000, 5}}) {
        // The product is rounded up and kept between 2 and 5: level 122 gives 1.99 and so 2, level
        // 123 gives 2.002 and so 3, and level 0 gives 0 but still 2.
        EXPECT_EQ(SimpleLevelManager().GetLevelDescriptor(AtGlobalLevel(c.globalLevel)),
                  LevelDescriptor(5, WordSizeLimits(3, 9), c.gradation, 0))
            << "global level " << c.globalLevel;
    }
    EXPECT_EQ(SimpleLevelManager().LevelManagerId(), "lm_simple");
}

class DailyGameLevelManagerTest : public LevelManagerTest {
protected:
    // The dictionary is one shared instance, so it is emptied before and after each test; words
    // left by one test would otherwise change the limits another one expects.
    DailyGameLevelManagerTest() { WordsDataManager::ResetInstance(); }
    ~DailyGameLevelManagerTest() override { WordsDataManager::ResetInstance(); }

    static void LoadWordsUpTo(int32_t longest) {
        WordsDataManager::Instance().AddGameWords(
            {u"cat", std::u16string(static_cast<size_t>(longest), u'a')});
    }
};

TEST_F(DailyGameLevelManagerTest, TheDailyBoardIsTheLargestWithMiddleDifficultyWhateverThePack) {
    LoadWordsUpTo(9);
    DailyGameLevelManager manager;
    EXPECT_EQ(manager.GetLevelDescriptor(""), LevelDescriptor(10, WordSizeLimits(4, 9), 3, 0));
    EXPECT_EQ(manager.GetLevelDescriptor("A"), manager.GetLevelDescriptor("no such pack"));
    EXPECT_EQ(manager.LevelManagerId(), "lm_daily");
}

TEST_F(DailyGameLevelManagerTest, TheLongestDailyWordIsTwelveLetters) {
    // The longest loaded word sets the upper limit only up to 12, so 15 letters no longer count.
    LoadWordsUpTo(15);
    EXPECT_EQ(DailyGameLevelManager().GetLevelDescriptor("").GetWordSizeLimits(), WordSizeLimits(4, 12));
}

TEST_F(DailyGameLevelManagerTest, TheDailyGradationFollowsTheWordsExponent) {
    LoadWordsUpTo(9);
    struct Case {
        float exponent;
        int32_t gradation;
    };
    // 0.5 ^ exponent × 5: 2.97, 1.25, 4.35.
    for (const Case c : {Case{0.75F, 3}, Case{2.0F, 2}, Case{0.2F, 5}}) {
        // The reader is not installed again, so this passes only if the exponent is read afresh
        // within one run.
        remote.floats["words_difficulty_correction_exp"] = c.exponent;
        EXPECT_EQ(DailyGameLevelManager().GetLevelDescriptor("").DifficultyGradation(), c.gradation)
            << c.exponent;
    }
}

// Nothing is loaded after the fixture's reset, so there is no longest word to take a limit from.
TEST_F(DailyGameLevelManagerTest, AnEmptyDictionaryHasNoDailyDescriptor) {
    EXPECT_THROW(DailyGameLevelManager().GetLevelDescriptor(""), std::out_of_range);
}

}  // namespace
}  // namespace glyphora::test
