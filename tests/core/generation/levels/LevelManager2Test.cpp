/*
 * Checks the lm2 manager, which derives difficulty from a pack's position in the catalogue and the
 * progress inside it, and the debug manager that simulates it over 100 packs. LocalDifficulty is
 * tested directly with explicit settings, then through descriptors with the remote defaults. The
 * debug tests collect log lines through the global log sink and compare them with the real
 * manager's answers. The catalogue loaded by the fixture has to match the first simulated packs
 * for that comparison to hold.
 */
#include "core/generation/levels/DebugLevelManager2.h"
#include "core/generation/levels/LevelManager2.h"

#include "core/generation/levels/LevelManagerTestSupport.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora::test {
namespace {

class LevelManager2Test : public LevelManagerTest {
protected:
    // This load replaces the catalogue of the base fixture, so p0 is pack 0 and the positions used
    // in the tests count from there.
    LevelManager2Test() {
        // The first packs of the debug manager's simulated catalogue.
        PacksDataManager::LoadCatalogue("en", R"({"packs": [
            {"id": "p0", "words": "cat", "levelsamount": 6},
            {"id": "p1", "words": "cat", "levelsamount": 8},
            {"id": "p2", "words": "cat", "levelsamount": 10},
            {"id": "p3", "words": "cat", "levelsamount": 10}]})");
    }
};

TEST_F(LevelManager2Test, TheFirstLevelOfTheFirstPackIsTheEasiest) {
    LevelManager2 manager;
    EXPECT_EQ(manager.GetLevelDescriptor("p0"), LevelDescriptor(3, WordSizeLimits(3, 5), 2, 0));
    EXPECT_EQ(manager.LevelManagerId(), "lm2");
    EXPECT_FALSE(manager.IsDebug());
}

TEST_F(LevelManager2Test, DifficultyRisesInsideAPackFromABaseThatGrowsWithThePackUntilItsCap) {
    struct Case {
        int32_t pack, progress, levels;
        // The settings are given by position: growth per pack, growth inside a pack, exponent of
        // the base, cap of the base, exponent of the inside term.
        LevelManager2::Settings settings;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 6, {0.0005F, 0.1F, 0.6F, 0.02F, 0.6F}, 0.0F},
        // Linear: base min(0.05 × 3, 0.12) = 0.12 (the cap), inside 0.5 × 0.1 × 4 = 0.2.
        {3, 5, 10, {0.05F, 0.1F, 1.0F, 0.12F, 1.0F}, 0.32F},
        {2, 5, 10, {0.05F, 0.1F, 1.0F, 0.12F, 1.0F}, 0.1F + 0.15F},
        // Each exponent applies to its whole term: 0.04 ^ 0.5 = 0.2, (0.25 × 0.1 × 2) ^ 2 = 0.0025.
        {1, 2, 8, {0.04F, 0.1F, 0.5F, 1.0F, 2.0F}, 0.2025F},
        {40, 9, 10, {0.0005F, 0.1F, 0.6F, 0.02F, 0.6F}, 1.0F},
        // A pack without levels adds nothing inside.
        {0, 0, 0, {0.05F, 0.1F, 1.0F, 0.12F, 1.0F}, 0.0F},
    };
    // The inside term is progress / levels × growth × (pack + 1), and the sum never goes above 1:
    // pack 40 at 9 of 10 has an inside term of 3.69 before its exponent, yet 1 is expected.
    for (const Case& c : cases) {
        EXPECT_NEAR(LevelManager2::LocalDifficulty(c.pack, c.progress, c.levels, c.settings), c.expected,
                    1e-6F)
            << "pack " << c.pack << " progress " << c.progress << " of " << c.levels;
    }
}

TEST_F(LevelManager2Test, TheDescriptorFollowsThePacksPositionAndProgressInTheCatalogue) {
    // Defaults, pack 2 at 5 of 10: 0.001 ^ 0.6 + (0.5 × 0.1 × 3) ^ 0.6 = 0.0158 + 0.3204.
    PacksDataManager::SetPackProgress("p2", 5, true);
    // The sum 0.3362 gives 0.3362 ^ 0.4 × 11 = 7.1 for the board, past the last growth step, and
    // 0.3362 ^ 0.75 × 5 = 2.2, rounded up to gradation 3.
    EXPECT_EQ(LevelManager2().GetLevelDescriptor("p2"), LevelDescriptor(8, WordSizeLimits(3, 12), 3, 0));
    // Pack 1 at 2 of 8: 0.0005 ^ 0.6 + (0.25 × 0.1 × 2) ^ 0.6 = 0.0105 + 0.1657.
    PacksDataManager::SetPackProgress("p1", 2, true);
    // Here 0.1762 ^ 0.4 × 11 = 5.5, the step with a board of 8 and words up to 10, and 0.1762 ^
    // 0.75 × 5 = 1.4 gives gradation 2.
    EXPECT_EQ(LevelManager2().GetLevelDescriptor("p1"), LevelDescriptor(8, WordSizeLimits(3, 10), 2, 0));
}

TEST_F(LevelManager2Test, ItsRemoteValuesAreReadOncePerRun) {
    PacksDataManager::SetPackProgress("p2", 5, true);
    LevelManager2 manager;
    const LevelDescriptor first = manager.GetLevelDescriptor("p2");
    remote.floats["lm2_difficulty_per_pack_level_acceleration"] = 0.0F;
    // The changed value is ignored until a reader is installed again, as with lm1's acceleration.
    EXPECT_EQ(manager.GetLevelDescriptor("p2"), first);
    LevelManagersConfig::SetRemoteReader(&remote);
    // Only the pack base is left: 0.001 ^ 0.6 = 0.0158, corrected 0.19.
    EXPECT_EQ(manager.GetLevelDescriptor("p2"), LevelDescriptor(5, WordSizeLimits(3, 7), 2, 0));
}

class DebugLevelManager2Test : public LevelManager2Test {
protected:
    DebugLevelManager2Test() {
        DebugLog::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture, so it has to be removed before the fixture and its
    // lines are destroyed.
    ~DebugLevelManager2Test() override { DebugLog::SetSink({}); }

    std::vector<std::string> lines;
};

TEST_F(DebugLevelManager2Test, ItLogsEverySimulatedLevelAndAnswersTheLastOneForAnyPack) {
    DebugLevelManager2 manager;
    const LevelDescriptor descriptor = manager.GetLevelDescriptor("p0");

    // Packs 0 and 1 have 6 and 8 levels and the other 98 have 10, which makes 994. A wrong count
    // stops the test here, before the fixed indices below are used.
    ASSERT_EQ(lines.size(), 6u + 8u + 98u * 10u);
    EXPECT_EQ(lines[0],
              "LM2 Info for pack 0 | level 0 | levelAmount 6 | globalLevel 0 :\n"
              "BoardDimen 3 | WordSizeLimints Min 3 Max 5 | DifficultyGradation 2");
    // 64 is the length of this header including its line break, so the descriptor text after it is
    // left out.
    EXPECT_EQ(lines[6].substr(0, 64), "LM2 Info for pack 1 | level 0 | levelAmount 8 | globalLevel 6 :\n");
    EXPECT_EQ(lines.back(), "LM2 Info for pack 99 | level 9 | levelAmount 10 | globalLevel 993 :\n" +
                                descriptor.ToString());
    // The last simulated level is far past the point where difficulty reaches 1, so each value is
    // at its maximum.
    EXPECT_EQ(descriptor, LevelDescriptor(8, WordSizeLimits(3, 12), 5, 0));

    // A simulated level reads as the real manager's level of the same pack position and progress.
    PacksDataManager::SetPackProgress("p2", 5, true);
    EXPECT_EQ(lines[6 + 8 + 5], "LM2 Info for pack 2 | level 5 | levelAmount 10 | globalLevel 19 :\n" +
                                    LevelManager2().GetLevelDescriptor("p2").ToString());

    lines.clear();
    // The simulation runs again in full on each call and the pack id plays no part in the answer.
    EXPECT_EQ(manager.GetLevelDescriptor("unknown pack"), descriptor);
    EXPECT_EQ(lines.size(), 994u);
    EXPECT_TRUE(manager.IsDebug());
    EXPECT_EQ(manager.LevelManagerId(), "debug_lm2");
}

}  // namespace
}  // namespace glyphora::test
