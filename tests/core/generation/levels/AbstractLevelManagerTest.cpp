/*
 * Checks how a difficulty from 0 to 1 is turned into a board with word limits and into a word
 * gradation. Each result first raises the difficulty to its own remotely read exponent, and the
 * outcome is then cut into steps. The tests set those exponents through the fixture's remote
 * values and compare both ends of the scale, the steps between them, undefined input and a reader
 * that is not installed.
 */
#include "core/generation/levels/AbstractLevelManager.h"

#include "core/generation/levels/LevelManagerTestSupport.h"
#include "core/generation/levels/LevelManagersConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace glyphora::test {
namespace {

using Abstract = AbstractLevelManager;

struct Exponents {
    float staticExp;
    float wordsExp;
};

class AbstractLevelManagerTest : public LevelManagerTest {
protected:
    // Writes to the remote values the managers read, so the change applies from the next call on.
    // The fixture's own values stay in use in tests that do not call this.
    void SetExponents(Exponents exponents) {
        remote.floats["static_descriptor_correction_exp"] = exponents.staticExp;
        remote.floats["words_difficulty_correction_exp"] = exponents.wordsExp;
    }
};

// Zero to any positive power stays zero, so the exponent cannot move a level off the first table
// entry.
TEST_F(AbstractLevelManagerTest, NoDifficultyIsTheSmallestBoardAndTheEasiestGradationForPositiveExponents) {
    for (const Exponents exponents :
         {Exponents{0.4F, 0.75F}, Exponents{1.0F, 1.0F}, Exponents{3.0F, 0.05F}}) {
        SetExponents(exponents);
        EXPECT_EQ(Abstract::GetStaticLevelDescriptor(0.0F), StaticLevelDescriptor(3, WordSizeLimits(3, 5)))
            << exponents.staticExp;
        EXPECT_EQ(Abstract::GetDifficultyGradation(0.0F), 2) << exponents.wordsExp;
    }
}

// One to any power is one, so even zero and negative exponents must end at the last entry.
TEST_F(AbstractLevelManagerTest, FullDifficultyIsTheLargestBoardAndTheWholeListWhateverTheExponents) {
    for (const Exponents exponents :
         {Exponents{0.4F, 0.75F}, Exponents{3.0F, 0.05F}, Exponents{0.0F, 0.0F}, Exponents{-1.5F, -0.5F}}) {
        SetExponents(exponents);
        EXPECT_EQ(Abstract::GetStaticLevelDescriptor(1.0F), StaticLevelDescriptor(8, WordSizeLimits(3, 12)))
            << exponents.staticExp;
        EXPECT_EQ(Abstract::GetDifficultyGradation(1.0F), 5) << exponents.wordsExp;
    }
}

TEST_F(AbstractLevelManagerTest, WithoutCorrectionTheBoardStopsGrowingAtSixElevenths) {
    SetExponents({1.0F, 1.0F});
    // Each step of 1/11 is one entry of the table, the last entry from 6/11 on.
    for (int32_t step = 0; step < 11; ++step) {
        // The half step puts the value in the middle of its interval, away from the edges where
        // float rounding could tip it into a neighbouring entry. Step 6 gives 6.5 / 11, about
        // 0.59, already the last entry.
        const float difficulty = (static_cast<float>(step) + 0.5F) / 11.0F;
        EXPECT_EQ(Abstract::GetStaticLevelDescriptor(difficulty),
                  Abstract::StaticLevelDescriptors[static_cast<size_t>(std::min(step, 6))])
            << step;
    }
    // Gradations follow fifths of the difficulty, never below 2.
    EXPECT_EQ(Abstract::GetDifficultyGradation(0.39F), 2);
    // The values lie just beside 2/5, 3/5 and 4/5 and not on them, again to keep rounding out of
    // the result.
    EXPECT_EQ(Abstract::GetDifficultyGradation(0.41F), 3);
    EXPECT_EQ(Abstract::GetDifficultyGradation(0.61F), 4);
    EXPECT_EQ(Abstract::GetDifficultyGradation(0.81F), 5);
}

TEST_F(AbstractLevelManagerTest, TheExponentsAreReadAtEveryCall) {
    SetExponents({1.0F, 1.0F});
    // 0.25 × 11 = 2.75, which selects entry 2, the board of 5.
    EXPECT_EQ(Abstract::GetStaticLevelDescriptor(0.25F).BoardDimen(), 5);
    EXPECT_EQ(Abstract::GetDifficultyGradation(0.25F), 2);
    SetExponents({0.5F, 0.5F});  // 0.25 ^ 0.5 = 0.5
    // The corrected 0.5 gives 0.5 × 11 = 5.5 and so entry 5. For the gradation, 0.5 lies between
    // 2/5 and 3/5, which gives 3.
    EXPECT_EQ(Abstract::GetStaticLevelDescriptor(0.25F), StaticLevelDescriptor(8, WordSizeLimits(3, 10)));
    EXPECT_EQ(Abstract::GetDifficultyGradation(0.25F), 3);
}

TEST_F(AbstractLevelManagerTest, AnUndefinedCorrectedDifficultyCountsAsNone) {
    // A negative difficulty under a fractional power has no real value.
    EXPECT_EQ(Abstract::GetStaticLevelDescriptor(-0.5F).BoardDimen(), 3);
    EXPECT_EQ(Abstract::GetDifficultyGradation(-0.5F), 2);
    // Comparisons with NaN are false, so a clamp built on plain comparisons could let it through,
    // and converting NaN to an integer index is undefined behaviour. It must come out as 0.
    EXPECT_EQ(Abstract::Clamp01(std::numeric_limits<float>::quiet_NaN()), 0.0F);
    EXPECT_EQ(Abstract::Clamp01(std::numeric_limits<float>::infinity()), 1.0F);
}

TEST_F(AbstractLevelManagerTest, ReadingWithoutAReaderIsAnError) {
    // Without a reader the calls must throw and not carry on with some built-in exponent.
    LevelManagersConfig::SetRemoteReader(nullptr);
    EXPECT_THROW(Abstract::GetStaticLevelDescriptor(0.5F), std::logic_error);
    EXPECT_THROW(Abstract::GetDifficultyGradation(0.5F), std::logic_error);
}

}  // namespace
}  // namespace glyphora::test
