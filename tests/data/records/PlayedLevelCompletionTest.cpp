/*
 * Checks what happens to a level's record once the level is over: Build must come first, then Save
 * stores it and Send reports it, independently of each other. A collector looks up the stored
 * record of its level when it is constructed and derives its number of tries from it, so the order
 * of constructing and saving matters in these tests. Save keeps the record already stored for a
 * level and does not replace it. Special levels follow the same path but share one record.
 */
#include "data/records/PlayedLevelAnalyst.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "data/records/RecordsTestSupport.h"
#include "data/records/SpecialPlayedLevelAnalyst.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora::test {
namespace {

const LevelDescriptor DESCRIPTOR(5, WordSizeLimits(3, 7), 2, 11);

// Each call constructs a new collector, which reads its tries from the store of records at that
// moment. The record id is "animals_" and the level number; globalLevel matters only for the
// events.
PlayedLevelAnalyst PackLevel(int32_t levelNumber, int32_t globalLevel) {
    return PlayedLevelAnalyst("animals", levelNumber, globalLevel, "lm_nn", "lion", DESCRIPTOR,
                              {u"cat", u"dog"});
}

class PlayedLevelCompletionTest : public RecordsTest {
protected:
    // The raw text shows whether anything was written at all, which a lookup through the manager
    // would not.
    std::string StoredText() const { return store->GetString("playedLevelData"); }
};

TEST_F(PlayedLevelCompletionTest, ReplayingAStoredLevelCountsItsTriesOnButSaveKeepsTheStoredRecord) {
    PlayedLevelAnalyst first = PackLevel(3, 12);
    EXPECT_EQ(first.GetGameData().tries, 0);
    first.InputMistake(u"xyz");
    first.Build();
    first.Save();
    const std::string storedText = StoredText();
    ASSERT_FALSE(storedText.empty());

    PlayedLevelAnalyst replay = PackLevel(3, 12);
    // The stored record has 0 tries, so the replay gets 0 + 1.
    EXPECT_EQ(replay.GetGameData().tries, 1);
    replay.InputAcceptedWord(u"cat");
    replay.Build();
    replay.Save();
    // Though the replay had other input, the text stays identical, so Save wrote nothing for a
    // level already stored.
    EXPECT_EQ(StoredText(), storedText);
    EXPECT_EQ(PlayedLevelsDataManager::GetPlayedLevelDataById("animals_3"), first.GetGameData());
    EXPECT_EQ(PackLevel(3, 12).GetGameData().tries, 1);  // still counted from the stored record
    EXPECT_EQ(PackLevel(4, 13).GetGameData().tries, 0);
    EXPECT_TRUE(crashes.messages.empty());
}

TEST_F(PlayedLevelCompletionTest, SpecialLevelsShareOneRecordSlotAndOnlyTheFirstIsStored) {
    SpecialPlayedLevelAnalyst daily("daily_game", "lm_daily", DESCRIPTOR, "");
    const PlayedLevelData& record = daily.GetGameData();
    EXPECT_EQ(record.gameId, "daily_game");
    // An empty pack id and level number 0 give "_0" for any special level.
    EXPECT_EQ(record.LocalLevelId(), "_0");
    EXPECT_EQ(record.globalLevel, 0);
    EXPECT_EQ(record.packWord, "");
    EXPECT_EQ(record.tries, 0);
    daily.Build();
    daily.Save();

    SpecialPlayedLevelAnalyst tutorial("tutorial_game", "tutorial_lm", DESCRIPTOR, "");
    // The tutorial was never played, yet it finds the daily level's record under "_0" and counts
    // one try from it.
    EXPECT_EQ(tutorial.GetGameData().tries, 1);
    tutorial.Build();
    tutorial.Save();
    EXPECT_EQ(SpecialPlayedLevelAnalyst("daily_game", "lm_daily", DESCRIPTOR, "").GetGameData().tries, 1);
    EXPECT_EQ(PlayedLevelsDataManager::GetPlayedLevelDataById("_0")->gameId, "daily_game");
}

TEST_F(PlayedLevelCompletionTest, SendReportsTheRecordThenTheLevelEventBelow100AndConversionsAtMilestones) {
    struct Case {
        int32_t globalLevel;
        std::vector<std::string> calls;
    };
    // Global level 99 is the last to send its own lvl_complete event and 100 the first without it.
    // Conversions do not depend on that limit: 256 sends one although its level event is gone.
    const Case cases[] = {
        {0, {"level_complete", "lvl_complete_0"}},
        {16, {"level_complete", "lvl_complete_16", "conversion level_complete_16"}},
        {64, {"level_complete", "lvl_complete_64", "conversion level_complete_64"}},
        {99, {"level_complete", "lvl_complete_99"}},
        {100, {"level_complete"}},
        {256, {"level_complete", "conversion level_complete_256"}},
    };
    for (const Case& c : cases) {
        // Both recordings are emptied, so each case sees only its own calls.
        levelAnalytics.calls.clear();
        levelAnalytics.levelComplete.clear();
        PlayedLevelAnalyst analyst = PackLevel(1, c.globalLevel);
        analyst.Build();
        analyst.Send();
        EXPECT_EQ(levelAnalytics.calls, c.calls) << c.globalLevel;
        ASSERT_EQ(levelAnalytics.levelComplete.size(), 1u);
        EXPECT_EQ(levelAnalytics.levelComplete[0], analyst.GetGameData().AnalyticParam());
    }
    EXPECT_TRUE(StoredText().empty());  // sending stores nothing
}

TEST_F(PlayedLevelCompletionTest, SendOrSaveBeforeBuildReportsTheFaultAndNeitherSendsNorStores) {
    PlayedLevelAnalyst analyst = PackLevel(2, 20);
    analyst.InputAcceptedWord(u"cat");
    // The accepted word was reported at once, without Build; clearing it leaves only what Send
    // would add.
    levelAnalytics.calls.clear();
    analyst.Send();
    analyst.Save();
    EXPECT_TRUE(levelAnalytics.calls.empty());
    // One message from Send and one from Save.
    EXPECT_EQ(crashes.messages,
              (std::vector<std::string>{"Analytic data didn't build", "Analytic data didn't build"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytic data didn't build"));
    EXPECT_FALSE(PlayedLevelsDataManager::GetPlayedLevelDataById("animals_2"));
    EXPECT_TRUE(StoredText().empty());

    // The refused calls leave the collector usable: after Build the same object can be saved.
    analyst.Build();
    analyst.Save();
    EXPECT_TRUE(PlayedLevelsDataManager::GetPlayedLevelDataById("animals_2"));
    // A level already stored keeps its record before anything else is checked.
    PackLevel(2, 20).Save();
    // The unbuilt Save above adds no third message, because the stored record ends the call before
    // the check for Build.
    EXPECT_EQ(crashes.messages.size(), 2u);
}

}  // namespace
}  // namespace glyphora::test
