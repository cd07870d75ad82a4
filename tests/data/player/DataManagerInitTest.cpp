/*
 * Checks what DataManager::Init does to stored player data when the game starts: it counts the
 * start, extends or restarts the run of consecutive days, upgrades data of older versions and
 * subscribes to banner rewards. The tests put the data of an earlier run into the store, call Init
 * and read the result back through DataManager, the store, the log and the analytics calls.
 * Configure followed by Init stands for a new process, while Init alone does not start a second
 * one.
 */
#include "data/PlayerDataTestSupport.h"
#include "data/player/PlayerDataKeys.h"
#include "data/ports/PromoBannerRewards.h"
#include "data/time/DateHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace glyphora::test {
namespace {

class DataManagerInitTest : public PlayerDataTest {
protected:
    /// A new process of the same player at the given local time.
    void StartAt(int year, unsigned month, unsigned day, int hour, int minute) {
        // The clock is set first because Init derives the game day from it.
        SetLocal(year, month, day, hour, minute);
        DataManager::Configure({*store, clock, remote, analytics, crashes, APP_VERSION});
        DataManager::Init();
    }

    // Fills only the fields that removing duplicates depends on, plus a gameId that tells which of
    // several equal-keyed records survived.
    static PlayedLevelData Record(const std::string& packId, int32_t levelNumber, int32_t tries,
                                  const std::string& gameId) {
        PlayedLevelData record;
        record.packId = packId;
        record.levelNumber = levelNumber;
        record.tries = tries;
        record.gameId = gameId;
        return record;
    }
};

TEST_F(DataManagerInitTest, InitRunsOncePerProcess) {
    DataManager::Init();
    DataManager::Init();
    // The repeated calls count no further start, since there was no Configure between them.
    EXPECT_EQ(DataManager::StartedAmount(), 1);
}

TEST_F(DataManagerInitTest, StartsOnConsecutiveGameDaysGrowTheSequenceAndTheDayTurnsAtThreeOClock) {
    struct Start {
        int day, hour, minute;
        int32_t sequence;
    };
    // The rows share one store and build on each other, so their order matters. The start at 02:59
    // on the 14th counts for the 13th and follows the 12th, giving 4; the next one, on the 16th,
    // leaves a gap and begins again at 1.
    const Start starts[] = {
        {10, 12, 0, 1},  // first start
        {10, 23, 0, 1},  // same day
        {11, 2, 59, 1},  // still the game day of the 10th
        {11, 3, 0, 2},   // the next game day
        {12, 20, 0, 3},  //
        {14, 2, 59, 4},  // 02:59 on the 14th belongs to the 13th
        {16, 3, 0, 1},   // the 15th was skipped
        {17, 3, 30, 2},
    };
    for (const Start& start : starts) {
        StartAt(2024, 5, start.day, start.hour, start.minute);
        EXPECT_EQ(DataManager::DaysPlayedSequence(), start.sequence) << start.day << " " << start.hour;
        EXPECT_EQ(store->GetInt(PlayerDataKeys::LAST_PLAYED_DAY),
                  DateHelper::BorderedDayNumberFrom1970(clock));
    }
    // Starts that leave the sequence alone are still counted: eight rows, eight starts.
    EXPECT_EQ(DataManager::StartedAmount(), 8);
}

TEST_F(DataManagerInitTest, UpgradingFrom140DeduplicatesRecordsSetsTheSequenceThenCountsThisStart) {
    // Version 1.4.0 data: 7 starts, last played yesterday, a record list with repeated local ids.
    store->SetString(PlayerDataKeys::DATA_VERSION, "1.4.0");
    store->SetInt(PlayerDataKeys::STARTED_AMOUNT, 7);
    // A value the upgrade has to overwrite: were it kept, yesterday's date below would turn it
    // into 10.
    store->SetInt(PlayerDataKeys::DAYS_PLAYED_SEQUENCE, 9);
    // Yesterday's game day makes this start a consecutive one, which shows that the upgrade sets
    // the sequence before the start is counted.
    store->SetInt(PlayerDataKeys::LAST_PLAYED_DAY, DateHelper::BorderedDayNumberFrom1970(clock) - 1);
    ASSERT_TRUE(DataManager::SavePlayedLevelsData(
        {Record("a", 0, 0, "a0-first"), Record("b", 0, 2, "b0-first"), Record("a", 0, 3, "a0-best"),
         Record("b", 0, 2, "b0-tie"), Record("a", 1, 0, "a1"), Record("a", 0, 1, "a0-late")}));

    // Records are duplicates when pack and level number both match. Pack "a" level 0 occurs with
    // 0, 3 and 1 tries, so "a0-best" survives in the place of "a0-first"; "a1" has another level
    // number and stays.
    DataManager::Init();

    const auto records = DataManager::LoadPlayedLevelsData();
    ASSERT_TRUE(records.has_value());
    std::vector<std::string> kept;
    for (const PlayedLevelData& record : *records) {
        kept.push_back(record.gameId);
    }
    // Order of first appearance; most tries wins; a tie keeps the earlier record.
    EXPECT_EQ(kept, (std::vector<std::string>{"a0-best", "b0-first", "a1"}));
    // min(7 / 2, 4) = 3, then yesterday's start makes it 4.
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 4);
    EXPECT_EQ(DataManager::StartedAmount(), 8);
    EXPECT_EQ(DataManager::DataVersion(), APP_VERSION);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Data format successfully upgraded to ver 1.4.6"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Data format successfully upgraded to ver 1.5.0"));
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"property app_version=1.6.2"}));
}

TEST_F(DataManagerInitTest, UpgradingFrom146RunsOnlyTheDaysPlayedUpgrade) {
    store->SetString(PlayerDataKeys::DATA_VERSION, "1.4.6");
    store->SetInt(PlayerDataKeys::STARTED_AMOUNT, 20);
    // This text is not JSON, so an attempt to read the records would leave a crash report. The
    // empty report list below thus proves that the record upgrade was skipped.
    store->SetString(PlayerDataKeys::PLAYED_LEVEL_DATA, "kept as it is");
    DataManager::Init();
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 4);  // min(10, 4); first recorded day: unchanged
    EXPECT_EQ(store->GetString(PlayerDataKeys::PLAYED_LEVEL_DATA), "kept as it is");
    EXPECT_FALSE(log.Contains(LogLevel::Info, "ver 1.4.6"));
    EXPECT_TRUE(crashes.messages.empty());  // the records were not even read
}

TEST_F(DataManagerInitTest, AnotherVersionAtOrAbove150OnlySetsTheUserPropertyAndTheVersion) {
    store->SetString(PlayerDataKeys::DATA_VERSION, "1.5.3");
    store->SetInt(PlayerDataKeys::DAYS_PLAYED_SEQUENCE, 9);
    DataManager::Init();
    // The days-played upgrade caps its result at 4, so an untouched 9 shows that it did not run.
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 9);
    EXPECT_EQ(DataManager::DataVersion(), APP_VERSION);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"property app_version=1.6.2"}));
}

TEST_F(DataManagerInitTest, AStoredVersionThatIsNotNumericRunsNoUpgradeAndIsReplaced) {
    store->SetString(PlayerDataKeys::DATA_VERSION, "1.4.x");
    store->SetInt(PlayerDataKeys::STARTED_AMOUNT, 7);
    store->SetInt(PlayerDataKeys::DAYS_PLAYED_SEQUENCE, 9);
    DataManager::Init();
    // With 7 starts the upgrade would have set 3. The unreadable version costs the player nothing:
    // the sequence stays, the start is counted and the current version is stored.
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"1.4.x\" is not a dotted numeric version"));
    EXPECT_EQ(DataManager::DataVersion(), APP_VERSION);
    EXPECT_EQ(DataManager::StartedAmount(), 8);
}

TEST_F(DataManagerInitTest, AnEmptyStoredVersionSkipsTheUpgradesButReportsTheVersion) {
    store->SetString(PlayerDataKeys::DATA_VERSION, "");
    store->SetInt(PlayerDataKeys::STARTED_AMOUNT, 7);
    DataManager::Init();
    // The sequence begins at 1 as for a first start; the upgrade would have made it min(7 / 2, 4)
    // = 3.
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 1);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"property app_version=1.6.2"}));
}

TEST_F(DataManagerInitTest, ABuildNumberedBelowAnUpgradeNeverRunsIt) {
    // A development build (0.2.0) over data its predecessor (0.1.0) wrote: the days-played sequence
    // must survive the version change.
    store->SetString(PlayerDataKeys::DATA_VERSION, "0.1.0");
    store->SetInt(PlayerDataKeys::STARTED_AMOUNT, 30);
    store->SetInt(PlayerDataKeys::DAYS_PLAYED_SEQUENCE, 12);
    // An upgrade needs a running version that has reached it, not just older stored data. Going by
    // the stored 0.1.0 alone would cut the sequence from 12 to min(30 / 2, 4) = 4.
    DataManager::Configure({*store, clock, remote, analytics, crashes, "0.2.0"});
    DataManager::Init();
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 12);
    EXPECT_EQ(DataManager::DataVersion(), "0.2.0");
}

TEST_F(DataManagerInitTest, AnApplicationVersionThatIsNotNumericRunsNoUpgrade) {
    store->SetString(PlayerDataKeys::DATA_VERSION, "1.4.0");
    store->SetInt(PlayerDataKeys::STARTED_AMOUNT, 7);
    DataManager::Configure({*store, clock, remote, analytics, crashes, "dev"});
    DataManager::Init();
    // The stored 1.4.0 alone would call for the upgrades and a sequence of 3, but a running
    // version that cannot be compared blocks them. It is stored all the same.
    EXPECT_EQ(DataManager::DaysPlayedSequence(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Application version \"dev\""));
    EXPECT_EQ(DataManager::DataVersion(), "dev");
}

TEST_F(DataManagerInitTest, PromoBannerRewardsPayCoinsThroughOneSubscriptionPerProcess) {
    // The event is static and outlives the simulated process, so the handler of the first Init is
    // still there when the second one subscribes.
    DataManager::Init();
    PromoBannerRewards::OnRewardedActionPerformed.Raise(25, "main", "banner_a");
    EXPECT_EQ(DataManager::Coins(), 125);
    // A new process (Configure, Init) replaces the handler instead of adding a second one.
    StartAt(2024, 5, 11, 12, 0);
    PromoBannerRewards::OnRewardedActionPerformed.Raise(25, "main", "banner_a");
    // One handler pays 125 + 25 = 150; a second one left over would have made it 175.
    EXPECT_EQ(DataManager::Coins(), 150);
    EXPECT_EQ(PromoBannerRewards::OnRewardedActionPerformed.HandlerCount(), 1u);
}

}  // namespace
}  // namespace glyphora::test
