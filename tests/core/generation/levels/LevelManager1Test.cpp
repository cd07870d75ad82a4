/*
 * Checks the lm1 manager and its two randomized variants. The plain manager turns the global level
 * into a difficulty, corrects it with one exponent for the board and another for the gradation,
 * and picks the descriptor from them. The randomized types start from the same result and shift
 * the board dimension by an amount fixed per player and level; the second also adds a salt. The
 * acceleration is held per type for a whole run, so the order of remote changes, first calls and
 * reader installs matters in these tests.
 */
#include "core/generation/levels/LevelManager1.h"
#include "core/generation/levels/LevelManager1Randomized.h"
#include "core/generation/levels/LevelManager1RandomizedV2.h"

#include "core/generation/SeededRandom.h"
#include "core/generation/StableStringHash.h"
#include "core/generation/levels/LevelManagerTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glyphora::test {
namespace {

// One expected descriptor. The shortest word is 3 letters and the salt is 0 in every row, so
// neither is stored here.
struct Lm1Case {
    int32_t globalLevel;
    int32_t boardDimen;
    int32_t maxWordSize;
    int32_t gradation;
};

// Acceleration 0.003, exponents 0.4 and 0.75: each board step and gradation step with the level before it.
constexpr Lm1Case LM1_TABLE[] = {{0, 3, 5, 2},    {1, 4, 6, 2},    {4, 4, 6, 2},    {5, 5, 7, 2},
                                 {12, 5, 7, 2},   {13, 6, 8, 2},   {26, 6, 8, 2},   {27, 7, 9, 2},
                                 {46, 7, 9, 2},   {47, 8, 10, 2},  {73, 8, 10, 2},  {74, 8, 12, 2},
                                 {98, 8, 12, 2},  {99, 8, 12, 3},  {168, 8, 12, 3}, {169, 8, 12, 4},
                                 {247, 8, 12, 4}, {248, 8, 12, 5}, {5000, 8, 12, 5}};

using LevelManager1Test = LevelManagerTest;

TEST_F(LevelManager1Test, TheBoardAndTheGradationGrowWithTheGlobalLevel) {
    LevelManager1 manager;
    for (const Lm1Case& row : LM1_TABLE) {
        // Level 5 gives (5 × 0.003) ^ 0.4 × 11 = 2.05, which is cut to step 2, a board of 5 with
        // words up to 7; level 4 gives 1.88 and stays on step 1. The gradation is rounded up
        // instead: level 98 gives 1.996 and so 2, level 99 gives 2.01 and so 3.
        EXPECT_EQ(manager.GetLevelDescriptor(AtGlobalLevel(row.globalLevel)),
                  LevelDescriptor(row.boardDimen, WordSizeLimits(3, row.maxWordSize), row.gradation, 0))
            << "global level " << row.globalLevel;
    }
    EXPECT_EQ(manager.LevelManagerId(), "lm1");
    EXPECT_FALSE(manager.IsDebug());
}

TEST_F(LevelManager1Test, TheGlobalLevelCountsTheLevelsOfEarlierPacks) {
    PacksDataManager::SetPackProgress("B", 3, true);  // global level 10003, not 3
    // Pack B follows the 10000 levels of pack A, so the difficulty is at its maximum. Counting
    // only B's own progress of 3 would give a board of 4.
    EXPECT_EQ(LevelManager1().GetLevelDescriptor("B"), LevelDescriptor(8, WordSizeLimits(3, 12), 5, 0));
}

TEST_F(LevelManager1Test, TheAccelerationIsReadOncePerRunAndTheExponentsAtEveryCall) {
    LevelManager1 manager;
    const std::string pack = AtGlobalLevel(100);
    EXPECT_EQ(manager.GetLevelDescriptor(pack), LevelDescriptor(8, WordSizeLimits(3, 12), 3, 0));

    remote.floats["lm1_difficult_acceleration"] = 0.0F;
    // The new value has no effect yet because the first call above already read the acceleration
    // for this run.
    EXPECT_EQ(manager.GetLevelDescriptor(pack), LevelDescriptor(8, WordSizeLimits(3, 12), 3, 0));
    EXPECT_EQ(LevelManager1().GetLevelDescriptor(pack).BoardDimen(), 8) << "kept by the type, not the object";

    remote.floats["static_descriptor_correction_exp"] = 1.0F;  // 0.3 × 11 = 3.3
    remote.floats["words_difficulty_correction_exp"] = 1.0F;   // 0.3 × 5 = 1.5
    // With both exponents at 1, 3.3 is cut to step 3, a board of 6 with words up to 8, and 1.5 is
    // rounded up to gradation 2. The acceleration still counts as 0.003 here.
    EXPECT_EQ(manager.GetLevelDescriptor(pack), LevelDescriptor(6, WordSizeLimits(3, 8), 2, 0));

    // Installing a reader drops the held acceleration, even when it is the same reader object. The
    // next call reads 0, so the difficulty is 0 and the first step of the table comes back.
    LevelManagersConfig::SetRemoteReader(&remote);  // a new run
    EXPECT_EQ(manager.GetLevelDescriptor(pack), LevelDescriptor(3, WordSizeLimits(3, 5), 2, 0));
}

// The order of calls is the point here: only LevelManager1Randomized is used before the remote
// value changes. A call to either other type before the change would hold 0.003 for that type and
// give 5 at level 300, from 0.9 ^ 0.75 × 5 = 4.6.
TEST_F(LevelManager1Test, EachRandomizedTypeReadsTheAccelerationAtItsOwnFirstUse) {
    const std::string pack = AtGlobalLevel(300);
    DataManager::SetUserID("player");
    EXPECT_EQ(LevelManager1Randomized().GetLevelDescriptor(pack).DifficultyGradation(), 5);
    remote.floats["lm1_difficult_acceleration"] = 0.0F;
    EXPECT_EQ(LevelManager1Randomized().GetLevelDescriptor(pack).DifficultyGradation(), 5);
    EXPECT_EQ(LevelManager1RandomizedV2().GetLevelDescriptor(pack).DifficultyGradation(), 2);
    EXPECT_EQ(LevelManager1().GetLevelDescriptor(pack).DifficultyGradation(), 2);
}

// The dimensions one table entry may turn into, over many players.
const std::map<int32_t, std::set<int32_t>> DIMENSIONS_OF_ENTRY{
    {3, {3, 4}}, {4, {3, 4, 5}}, {5, {4, 5, 6}}, {6, {5, 6, 7, 8}}, {7, {5, 6, 7, 8, 9}}, {8, {6, 7, 8, 9}}};

TEST_F(LevelManager1Test, RandomizedBoardsVaryPerPlayerWithinTheirEntrysRangeAndStayFixedPerPlayer) {
    LevelManager1 plain;
    LevelManager1Randomized randomized;
    LevelManager1RandomizedV2 salted;
    // These levels reach each table dimension from 3 to 8, so every entry of DIMENSIONS_OF_ENTRY
    // is checked.
    for (const int32_t globalLevel : {0, 1, 5, 13, 27, 47, 74, 200}) {
        const std::string pack = AtGlobalLevel(globalLevel);
        DataManager::SetUserID("reference");
        const LevelDescriptor entry = plain.GetLevelDescriptor(pack);
        std::set<int32_t> dimensions;
        std::set<int32_t> salts;
        for (int user = 0; user < 200; ++user) {
            DataManager::SetUserID("user" + std::to_string(user));
            const LevelDescriptor first = randomized.GetLevelDescriptor(pack);
            // A second call has to repeat the first, so the draw may not depend on generator state
            // left over from earlier calls.
            EXPECT_EQ(randomized.GetLevelDescriptor(pack), first);
            EXPECT_EQ(first.GetWordSizeLimits(), entry.GetWordSizeLimits());
            EXPECT_EQ(first.DifficultyGradation(), entry.DifficultyGradation());
            EXPECT_EQ(first.WordListSeedSalt(), 0);
            dimensions.insert(first.BoardDimen());

            // The salted variant is the same board with a salt of its own, also fixed per player.
            const LevelDescriptor withSalt = salted.GetLevelDescriptor(pack);
            EXPECT_EQ(withSalt,
                      LevelDescriptor(first, first.DifficultyGradation(), withSalt.WordListSeedSalt()));
            EXPECT_EQ(salted.GetLevelDescriptor(pack).WordListSeedSalt(), withSalt.WordListSeedSalt());
            salts.insert(withSalt.WordListSeedSalt());
        }
        // Comparing whole sets checks both directions: no player leaves the range, and each
        // dimension in it turns up for at least one of the 200 players.
        EXPECT_EQ(dimensions, DIMENSIONS_OF_ENTRY.at(entry.BoardDimen())) << "global level " << globalLevel;
        // The remainder keeps the hash's sign, so negative salts occur as often as positive ones.
        EXPECT_EQ(salts, (std::set<int32_t>{-2000, -1000, 0, 1000, 2000})) << "global level " << globalLevel;
    }
    EXPECT_EQ(randomized.LevelManagerId(), "lm1r");
    EXPECT_EQ(salted.LevelManagerId(), "lm1r_v2_seeds");
}

TEST_F(LevelManager1Test, ThePlayersVariationIsSeededFromTheIdAndTheGlobalLevel) {
    DataManager::SetUserID("Zq3");
    EXPECT_EQ(LevelManager1Randomized::PlayerLevelHash(27), StableStringHash(u"Zq3_27"));
    const std::string pack = AtGlobalLevel(27);
    SeededRandom random(StableStringHash(u"Zq3_27"));
    // Level 27 has table dimension 7. The upper bound of the draw is exclusive, so the shift is -2
    // to 2 and the board 5 to 9. The expected value comes from a separate generator with the same
    // seed, which shows that the shift is its first draw.
    EXPECT_EQ(LevelManager1Randomized().GetLevelDescriptor(pack).BoardDimen(), 7 + random.Next(-2, 3));
}

}  // namespace
}  // namespace glyphora::test
