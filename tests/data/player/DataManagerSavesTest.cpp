/*
 * Checks what DataManager writes to the store and reads back for three kinds of save: the state of
 * a level in progress, one per pack; the list of played levels, kept as one JSON text; and the
 * time the score was last published. The tests save through DataManager, or plant a raw text under
 * the key, and then load. Nothing saved and damaged data both read as no value, but only damage to
 * a level state or to the records sends a crash report, and the damaged text stays in place until
 * a valid save replaces it.
 */
#include "data/PlayerDataTestSupport.h"
#include "data/player/PlayerDataKeys.h"
#include "data/time/Ticks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace glyphora::test {
namespace {

using namespace std::chrono;

class DataManagerSavesTest : public PlayerDataTest {
protected:
    // A 2 × 2 board: "ab" on the top row, "dc" right to left below it.
    static LevelState SampleState(std::u16string found) {
        const std::vector<LetterPosition> top = {{0, 0}, {0, 1}};
        const std::vector<LetterPosition> bottom = {{1, 1}, {1, 0}};
        LevelData level(2, {LevelWord(u"ab", top), LevelWord(u"dc", bottom)}, u"", nullptr);
        // The found word becomes the only entry of levelWords, which lets a test tell one saved
        // state from another.
        return LevelState(std::move(level), {std::move(found)}, {{1, 1}}, std::vector<std::u16string>{u"ба"});
    }

    static PlayedLevelData Record(const std::string& packId, int32_t levelNumber) {
        PlayedLevelData record;
        record.packId = packId;
        record.levelNumber = levelNumber;
        // Words outside ASCII make the round trip cover the conversion between UTF-16 in memory
        // and UTF-8 in the store.
        record.levelWords = {u"ёж", u"Straße"};
        // 4.5 has an exact binary form, so comparing records for equality after the trip through
        // JSON is reliable.
        record.avgWordLength = 4.5f;
        return record;
    }
};

TEST_F(DataManagerSavesTest, ALevelStateIsSavedPerPackAndReadsBack) {
    DataManager::SaveLevelState("animals", SampleState(u"ab"));
    DataManager::SaveLevelState("home", SampleState(u"dc"));
    // The key is a fixed prefix followed by the pack id, which is why clearing one pack below
    // leaves the other's state alone.
    EXPECT_TRUE(store->HasKey("LevelStateForanimals"));

    const std::optional<LevelState> animals = DataManager::LoadLevelState("animals");
    ASSERT_TRUE(animals.has_value());
    EXPECT_EQ(animals->levelWords, std::vector<std::u16string>{u"ab"});
    EXPECT_EQ(animals->accidentallyAppearedWords, std::vector<std::u16string>{u"ба"});
    EXPECT_EQ(DataManager::LoadLevelState("home")->levelWords, std::vector<std::u16string>{u"dc"});

    DataManager::ClearLevelState("animals");
    EXPECT_FALSE(DataManager::LoadLevelState("animals").has_value());
    EXPECT_TRUE(DataManager::LoadLevelState("home").has_value());
    EXPECT_TRUE(crashes.messages.empty());
}

// A pack without a saved game is an ordinary case, so it must not fill the crash reports.
TEST_F(DataManagerSavesTest, AnAbsentOrEmptyLevelStateIsNothingSavedWithoutAReport) {
    EXPECT_FALSE(DataManager::LoadLevelState("animals").has_value());
    store->SetString("LevelStateForanimals", "");
    EXPECT_FALSE(DataManager::LoadLevelState("animals").has_value());
    EXPECT_TRUE(crashes.messages.empty());
}

TEST_F(DataManagerSavesTest, ADamagedLevelStateReadsAsNothingIsReportedAndStaysUntilAValidSave) {
    // Text cut short, JSON of another shape, and a value of another type under the key.
    const std::string damaged[] = {R"({"levelData": {"gridDimen": 2, "wor)", R"({"levelWords": []})",
                                   "[1, 2]"};
    for (const std::string& text : damaged) {
        // Cleared on each pass, so that the check for exactly one report applies to this text
        // alone.
        crashes.messages.clear();
        store->SetString("LevelStateForanimals", text);
        EXPECT_FALSE(DataManager::LoadLevelState("animals").has_value()) << text;
        ASSERT_EQ(crashes.messages.size(), 1u) << text;
        EXPECT_NE(crashes.messages[0].find("LevelStateForanimals"), std::string::npos);
        EXPECT_EQ(crashes.messages[0].find(text), std::string::npos) << "the report must not carry the data";
        EXPECT_EQ(store->GetString("LevelStateForanimals"), text) << "reading must not destroy the text";
    }
    DataManager::SaveLevelState("animals", SampleState(u"ab"));
    EXPECT_TRUE(DataManager::LoadLevelState("animals").has_value());
}

TEST_F(DataManagerSavesTest, AStateThatCannotBeWrittenKeepsTheEarlierSave) {
    DataManager::SaveLevelState("animals", SampleState(u"ab"));
    const std::string earlier = store->GetString("LevelStateForanimals");
    // 0xD800 is half of a surrogate pair and has no UTF-8 form, so turning the state into text
    // fails. That has to happen before the store is touched, or the earlier save would be lost.
    DataManager::SaveLevelState("animals", SampleState(std::u16string(1, char16_t(0xD800))));
    EXPECT_EQ(store->GetString("LevelStateForanimals"), earlier);
    EXPECT_EQ(crashes.messages.size(), 1u);
}

TEST_F(DataManagerSavesTest, PlayedLevelRecordsAreOneCollectionInTheirOrder) {
    EXPECT_FALSE(DataManager::LoadPlayedLevelsData().has_value());
    ASSERT_TRUE(DataManager::SavePlayedLevelsData({Record("b", 3), Record("a", 0)}));
    // The raw text is parsed here to pin the stored format itself: an object with a single key
    // that holds the array. A round trip alone would not notice a renamed key.
    const nlohmann::json stored = nlohmann::json::parse(store->GetString(PlayerDataKeys::PLAYED_LEVEL_DATA));
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored.at("_playedLevelDataArray").size(), 2u);
    EXPECT_EQ(stored["_playedLevelDataArray"][0]["packId"], "b");

    const auto records = DataManager::LoadPlayedLevelsData();
    ASSERT_TRUE(records.has_value());
    // "b" stays ahead of "a": the records keep the order they were saved in and are not sorted.
    EXPECT_EQ(*records, (std::vector<PlayedLevelData>{Record("b", 3), Record("a", 0)}));

    ASSERT_TRUE(DataManager::SavePlayedLevelsData({}));
    // A saved empty list reads back as a list with no records, which differs from the missing
    // value returned before the first save.
    EXPECT_EQ(DataManager::LoadPlayedLevelsData(), std::vector<PlayedLevelData>{});
}

TEST_F(DataManagerSavesTest, DamagedPlayedLevelRecordsReadAsNoneAreReportedAndStayUntilAValidSave) {
    const std::string damaged[] = {
        R"({"_playedLevelDataArray": [{"globalLevel": 1)",    // cut short
        R"({"records": []})",                                 // no collection
        R"({"_playedLevelDataArray": [{"globalLevel": 1}]})"  // a record without its fields
    };
    for (const std::string& text : damaged) {
        crashes.messages.clear();
        store->SetString(PlayerDataKeys::PLAYED_LEVEL_DATA, text);
        // The list is read as a whole or not at all: one record without its fields makes the
        // entire collection unreadable, rather than being dropped from it.
        EXPECT_FALSE(DataManager::LoadPlayedLevelsData().has_value()) << text;
        EXPECT_EQ(crashes.messages.size(), 1u) << text;
        EXPECT_EQ(store->GetString(PlayerDataKeys::PLAYED_LEVEL_DATA), text);
    }
    ASSERT_TRUE(DataManager::SavePlayedLevelsData({Record("a", 1)}));
    EXPECT_EQ(DataManager::LoadPlayedLevelsData()->size(), 1u);
}

TEST_F(DataManagerSavesTest, TheUpgradeOfDamagedRecordsLeavesTheirTextAlone) {
    const std::string text = R"({"_playedLevelDataArray": [{"glob)";
    store->SetString(PlayerDataKeys::DATA_VERSION, "1.4.0");
    store->SetString(PlayerDataKeys::PLAYED_LEVEL_DATA, text);
    // The upgrade from 1.4.0 reads the records to remove duplicates. When that read fails it must
    // not save an empty list in their place. The version still moves on, so the damage does not
    // hold up the start.
    DataManager::Init();
    EXPECT_EQ(store->GetString(PlayerDataKeys::PLAYED_LEVEL_DATA), text);
    EXPECT_EQ(crashes.messages.size(), 1u);
    EXPECT_EQ(DataManager::DataVersion(), APP_VERSION);
}

TEST_F(DataManagerSavesTest, TodaysScoreCountsFromTheMostRecentSevenOClockUtc) {
    EXPECT_FALSE(DataManager::HasTodayScore());
    SetUtc(2024, 5, 9, 7, 30);
    DataManager::SaveScorePublishDate();
    // The time is stored as UTC ticks in decimal text, not as a number.
    EXPECT_EQ(store->GetString(PlayerDataKeys::SCORE_PUBLISH_UTC_TICKS),
              std::to_string(ToTicks(sys_days(year{2024} / 5 / 9) + hours{7} + minutes{30})));
    SetUtc(2024, 5, 10, 6, 59);
    // At 06:59 on the 10th the latest reset is 07:00 on the 9th, and the score from 07:30 that day
    // is newer. One minute later the reset moves to the 10th and the same score is out of date.
    EXPECT_TRUE(DataManager::HasTodayScore());
    SetUtc(2024, 5, 10, 7, 0);
    EXPECT_FALSE(DataManager::HasTodayScore());
    // Published exactly at the reset instant: today's.
    DataManager::SaveScorePublishDate();
    EXPECT_TRUE(DataManager::HasTodayScore());
}

TEST_F(DataManagerSavesTest, TheScoreDayIgnoresTheLocalZone) {
    // Ten hours behind UTC, the score is published at 21:05 on the 9th and checked at 20:00 on the
    // 10th, local time. A reset at seven local time would lie between the two and discard it; the
    // UTC reset at 07:00 on the 10th comes before both.
    clock.SetLocalOffset(hours{-10});
    SetUtc(2024, 5, 10, 7, 5);
    DataManager::SaveScorePublishDate();
    SetUtc(2024, 5, 11, 6, 0);
    EXPECT_TRUE(DataManager::HasTodayScore());
}

TEST_F(DataManagerSavesTest, AnUnreadableOrEmptyPublicationTimeIsNoScore) {
    store->SetString(PlayerDataKeys::SCORE_PUBLISH_UTC_TICKS, "");
    EXPECT_FALSE(DataManager::HasTodayScore());
    // Text that is not a number counts as never published, so the player can publish again.
    store->SetString(PlayerDataKeys::SCORE_PUBLISH_UTC_TICKS, "soon");
    EXPECT_FALSE(DataManager::HasTodayScore());
}

}  // namespace
}  // namespace glyphora::test
