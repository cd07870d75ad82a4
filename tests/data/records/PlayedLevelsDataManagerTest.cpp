/*
 * Checks the manager that holds one record for each level and writes them all as a single JSON
 * text. Records enter by Init from the store or by SetPlayedLevelData, which loads the store first
 * if needed, and reach the store only through SaveAnalytics. The text writer is tested on its own,
 * as it keeps parts of its last output and must still produce the full text. The remaining tests
 * cover damaged stored text and records that have no valid JSON form; in both cases the stored
 * text must survive.
 */
#include "core/model/JsonFields.h"
#include "data/records/PlayedLevelDataCollection.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "data/records/RecordsTestSupport.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace glyphora::test {
namespace {

// Pack id and level number decide which level a record belongs to; gameId is the label by which
// the tests tell two records of the same level apart.
PlayedLevelData Record(std::string packId, int32_t levelNumber, int32_t tries, std::string gameId) {
    PlayedLevelData record;
    record.packId = std::move(packId);
    record.levelNumber = levelNumber;
    record.tries = tries;
    record.gameId = std::move(gameId);
    record.levelWords = {u"кот", u"ёж"};
    return record;
}

std::vector<std::string> GameIds(const std::vector<PlayedLevelData>& records) {
    std::vector<std::string> ids;
    for (const PlayedLevelData& record : records) {
        ids.push_back(record.gameId);
    }
    return ids;
}

class PlayedLevelsDataManagerTest : public RecordsTest {
protected:
    std::string StoredText() const { return store->GetString("playedLevelData"); }
    // Parses what is in the store, not what the manager holds in memory. It throws if nothing has
    // been stored yet.
    std::vector<PlayedLevelData> StoredRecords() const {
        return PlayedLevelDataCollection::FromJson(nlohmann::json::parse(StoredText())).collection();
    }
};

TEST_F(PlayedLevelsDataManagerTest, InitLoadsTheStoredRecordsALaterOneReplacingAnEarlierOfTheSameLevel) {
    // Writes straight to the store, past the manager, which is how two records of level A_0 can be
    // there together.
    DataManager::SavePlayedLevelsData(
        {Record("A", 0, 0, "a0"), Record("B", 0, 0, "b0"), Record("A", 0, 1, "a0-again")});
    PlayedLevelsDataManager::Init();
    EXPECT_EQ(PlayedLevelsDataManager::GetPlayedLevelDataById("A_0")->gameId, "a0-again");
    EXPECT_FALSE(PlayedLevelsDataManager::GetPlayedLevelDataById("A_1"));

    // Only the first Init reads the store.
    DataManager::SavePlayedLevelsData({});
    PlayedLevelsDataManager::Init();
    // The store is empty by now, so B_0 can only come from memory.
    EXPECT_TRUE(PlayedLevelsDataManager::GetPlayedLevelDataById("B_0"));

    // The whole collection is written, ids in the order they first entered, a replaced one in place.
    PlayedLevelsDataManager::SetPlayedLevelData(Record("C", 4, 0, "c4"));
    PlayedLevelsDataManager::SetPlayedLevelData(Record("B", 0, 2, "b0-new"));
    PlayedLevelsDataManager::SaveAnalytics();
    // A_0 and B_0 entered by loading and C_4 after them; the new B_0 takes the second place of the
    // old one and does not move to the end.
    EXPECT_EQ(GameIds(StoredRecords()), (std::vector<std::string>{"a0-again", "b0-new", "c4"}));
    EXPECT_EQ(StoredRecords()[0], Record("A", 0, 1, "a0-again"));
}

TEST_F(PlayedLevelsDataManagerTest, WritingBeforeInitLoadsTheStoredRecordsFirstSoNoneIsLost) {
    DataManager::SavePlayedLevelsData({Record("A", 0, 0, "a0")});
    // Without loading first, the save would write a1 alone over the stored a0.
    PlayedLevelsDataManager::SetPlayedLevelData(Record("A", 1, 0, "a1"));
    PlayedLevelsDataManager::SaveAnalytics();
    EXPECT_EQ(GameIds(StoredRecords()), (std::vector<std::string>{"a0", "a1"}));
}

TEST_F(PlayedLevelsDataManagerTest, DamagedStoredRecordsReadAsNoneAreReportedAndKeptUntilANewRecordIsSaved) {
    // A record lacking nearly all of its fields, a text that breaks off, and valid JSON that is an
    // array where an object is expected.
    const std::vector<std::string> damaged = {
        R"({"_playedLevelDataArray": [{"globalLevel": 1}]})",
        R"({"_playedLevelDataArray": [)",
        R"([1, 2, 3])",
    };
    for (const std::string& text : damaged) {
        // Configuring again makes the manager forget its loaded state; otherwise the later Init
        // calls would not read the store.
        PlayedLevelsDataManager::Configure({clock, levelAnalytics, crashes});
        crashes.messages.clear();
        store->SetString("playedLevelData", text);
        PlayedLevelsDataManager::Init();
        // "_0" is the id of a record with an empty pack id and level 0, so the incomplete record
        // of the first text would show up here if it were filled with blanks.
        EXPECT_FALSE(PlayedLevelsDataManager::GetPlayedLevelDataById("_0")) << text;
        EXPECT_EQ(crashes.messages.size(), 1u) << text;
        // Loading must not write: the damaged text stays until a save replaces it.
        EXPECT_EQ(StoredText(), text);

        PlayedLevelsDataManager::SetPlayedLevelData(Record("A", 0, 0, "a0"));
        PlayedLevelsDataManager::SaveAnalytics();
        EXPECT_EQ(GameIds(StoredRecords()), (std::vector<std::string>{"a0"})) << text;
    }
}

TEST_F(PlayedLevelsDataManagerTest, PreviousPlayedLevelsAreTheRecordsOfTheLevelsJustBeforeOldestFirst) {
    // Global levels 0-1 are A_0, A_1; 2-6 are B_0 to B_4.
    PacksDataManager::LoadCatalogue("en", R"({"packs": [{"id": "A", "words": "cat", "levelsamount": 2},
                                                         {"id": "B", "words": "dog", "levelsamount": 5}]})");
    // Put in out of order and with gaps, so the result must be ordered by global level and skip
    // levels that have no record, such as A_1.
    for (const PlayedLevelData& record : {Record("B", 1, 0, "b1"), Record("A", 0, 0, "a0"),
                                          Record("B", 0, 0, "b0"), Record("B", 4, 0, "b4")}) {
        PlayedLevelsDataManager::SetPlayedLevelData(record);
    }
    struct Case {
        int32_t index;
        int32_t count;
        std::vector<std::string> gameIds;
    };
    // The window covers the count levels before index, cut off at 0: index 3 and count 7 leave
    // levels 0 to 2, of which level 1 has no record. For index 9 and count 4 only level 6, B_4,
    // has one. A count of zero or less, or index 0, gives nothing.
    const Case cases[] = {
        {3, 7, {"a0", "b0"}},                        // levels 0, 1, 2
        {10, 0, {}},          {4, 2, {"b0", "b1"}},  // levels 2, 3
        {9, 4, {"b4"}},                              // levels 5-8, two of them past the catalogue
        {0, 5, {}},           {2, -3, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameIds(PlayedLevelsDataManager::GetPreviousPlayedLevelDatas(c.index, c.count)), c.gameIds)
            << c.index << " " << c.count;
    }
}

TEST_F(PlayedLevelsDataManagerTest, TheStoredTextIsTheCompactJsonOfTheCollectionAndReadsBackTheSame) {
    std::vector<PlayedLevelData> records = {Record("пак_ёж", 0, 0, "a0"), Record("", 0, 3, "daily_game")};
    // Used as pack id, game id and manager id alike, to cover escapes for quotes and control
    // characters and a character beyond 16 bits. The floats cover whole numbers, a repeating
    // fraction and an exponent form.
    const std::vector<std::pair<std::string, float>> awkward = {
        {"quote \" and backslash \\", 4.0f},
        {"tab\tline\nfeed\r\b\f", 0.0f},
        {std::string("unit\x1f\x01 separator"), 11.0f / 3.0f},
        {"Straße €𝄞", 1e-7f},
        {"large", 123456.0f},
    };
    for (const auto& [text, length] : awkward) {
        PlayedLevelData record = Record(text, 7, 1, text);
        record.levelManagerId = text;
        record.avgWordLength = length;
        // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
        // int.
        record.levelDescriptor = LevelDescriptor(6, WordSizeLimits(3, 8), 2, -2147483647 - 1);
        record.isWasActionTimeReset = true;
        records.push_back(record);
    }
    // Leaves one record with an empty word list, which must be written as an empty array.
    records.back().levelWords.clear();

    // Builds the expected text through the JSON library from each record's own ToJson. The writer
    // must match its dump character by character, including key order and number format.
    nlohmann::json reference = nlohmann::json::array();
    for (const PlayedLevelData& record : records) {
        reference.push_back(record.ToJson());
    }
    const std::string text = PlayedLevelDataCollection::ToJsonText(records);
    EXPECT_EQ(text, nlohmann::json({{"_playedLevelDataArray", reference}}).dump());
    EXPECT_EQ(PlayedLevelDataCollection::FromJson(nlohmann::json::parse(text)).collection(), records);
    EXPECT_EQ(PlayedLevelDataCollection::ToJsonText({}), R"({"_playedLevelDataArray":[]})");
    EXPECT_THROW(PlayedLevelDataCollection::FromJson(nlohmann::json::object()), JsonFormatError);
}

TEST(PlayedLevelDataTextWriter, EachWriteIsTheFullTextWhateverItKeptFromTheLastOne) {
    std::vector<PlayedLevelData> records;
    // One writer serves all the steps, so what it kept from one write is at work in the next. The
    // steps build on each other and cannot be reordered.
    PlayedLevelDataCollection::TextWriter writer;
    // The replaced list names the places changed since the last write. It may be unsorted and hold
    // duplicates, as in 2, 0, 2, and may name a place the writer has not written yet, as 3 does
    // for the new record D. Records added at the end or removed from it are not listed.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::vector<size_t> replaced;
    } steps[] = {
        {"none yet", [] {}, {}},
        {"a first record", [&] { records.push_back(Record("A", 0, 0, "a0")); }, {}},
        {"two more at the end",
         [&] {
             records.insert(records.end(), {Record("B", 0, 0, "b0"), Record("C", 1, 0, "c1")});
         },
         {}},
        {"the middle one longer", [&] { records[1].gameId = "b0 played again, a longer id"; }, {1}},
        {"the last one shorter", [&] { records[2].gameId = ""; }, {2}},
        {"the first one", [&] { records[0].tries = 5; }, {0}},
        {"the last and the first, twice over",
         [&] {
             records[2].gameId = "c1 again";
             records[0].gameId = "a0 again and again";
         },
         {2, 0, 2}},
        {"one replaced and one new, the new one replaced again",
         [&] {
             records[1].tries = 12;
             records.push_back(Record("D", 0, 1, "d0 replaced before its first write"));
         },
         {1, 3}},
        {"nothing", [] {}, {}},
        {"fewer records", [&] { records.pop_back(); }, {}},
        {"all gone", [&] { records.clear(); }, {}},
        {"one again", [&] { records.push_back(Record("ёж", 2, 1, "again")); }, {}},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(writer.Write(records, step.replaced), PlayedLevelDataCollection::ToJsonText(records))
            << step.change;
    }
}

TEST_F(PlayedLevelsDataManagerTest, EverySaveStoresTheWholeCollectionAfterAFailedOneToo) {
    std::vector<PlayedLevelData> expected;
    // Keeps a plain copy of what the manager should hold. The place is the level's position by
    // first entry: equal to the size it appends, otherwise it replaces.
    const auto put = [&](const PlayedLevelData& record, size_t place) {
        PlayedLevelsDataManager::SetPlayedLevelData(record);
        if (place == expected.size()) {
            expected.push_back(record);
        } else {
            expected[place] = record;
        }
    };
    const auto saveMatches = [&](const char* after) {
        PlayedLevelsDataManager::SaveAnalytics();
        EXPECT_EQ(StoredText(), PlayedLevelDataCollection::ToJsonText(expected)) << after;
    };
    put(Record("A", 0, 0, "a0"), 0);
    put(Record("A", 1, 0, "a1"), 1);
    saveMatches("the first records");
    put(Record("A", 2, 0, "a2"), 2);
    saveMatches("a new level");
    put(Record("A", 0, 1, "a0 once more"), 0);
    saveMatches("the first level again");

    PlayedLevelData unwritable = Record("A", 1, 2, "a1-bad");
    unwritable.levelWords.push_back(std::u16string(1, u'\xDC00'));
    // Set without put, so the expected list still holds the old a1, which is mended later at place
    // 1.
    PlayedLevelsDataManager::SetPlayedLevelData(unwritable);
    const std::string before = StoredText();
    PlayedLevelsDataManager::SaveAnalytics();
    // A failed save leaves the last good text, not a partial one.
    EXPECT_EQ(StoredText(), before);
    put(Record("A", 3, 0, "a3"), 3);  // the bad record is still there, so this save fails too
    PlayedLevelsDataManager::SaveAnalytics();
    EXPECT_EQ(StoredText(), before);

    put(Record("A", 1, 3, "a1 mended"), 1);
    // The text must now also contain a3, which was added while saves were failing; changes noted
    // before a failed write must not be forgotten.
    saveMatches("the bad record replaced");
    put(Record("A", 4, 0, "a4"), 4);
    saveMatches("a new level after the mend");
}

TEST_F(PlayedLevelsDataManagerTest, ARecordThatCannotBeWrittenIsReportedAndTheStoredRecordsStay) {
    DataManager::SavePlayedLevelsData({Record("A", 0, 0, "a0")});
    const std::string stored = StoredText();
    PlayedLevelData loneSurrogate = Record("A", 1, 0, "a1");
    // U+DC00 is half of a surrogate pair and has no valid UTF-8 form by itself, so the word cannot
    // be written.
    loneSurrogate.levelWords.push_back(std::u16string(1, u'\xDC00'));
    // The first case is invalid UTF-16 in a word, the others invalid UTF-8 in ids. In the second,
    // byte C3 needs a continuation byte from 80 to BF, and 28 is not one.
    const std::vector<PlayedLevelData> unwritable[] = {
        {loneSurrogate},
        {Record("\xC3\x28", 0, 0, "bad UTF-8 in an id")},
        {Record("A", 2, 0, "\xED\xA0\x80")},      // an encoded surrogate
        {Record("A", 3, 0, "\xF0\x82\x82\xAC")},  // overlong
    };
    for (const auto& records : unwritable) {
        crashes.messages.clear();
        // Failure is returned as false and reported once, without an exception reaching the
        // caller.
        EXPECT_FALSE(DataManager::SavePlayedLevelsData(records));
        EXPECT_EQ(crashes.messages.size(), 1u);
        EXPECT_EQ(StoredText(), stored);
    }
}

}  // namespace
}  // namespace glyphora::test
