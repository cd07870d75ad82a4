/*
 * Checks the collector that counts what a player does in one level, and the record it fills.
 * Actions such as InputMistake and InputLevelWord add the time since the previous action, update
 * counters and report events; Build then completes the record with the level's words. Several
 * tests read counters from the collector's saved JSON, since that form also holds working state
 * such as the current mistake streak. The JSON tests start from one valid saved form and check the
 * round trip, the tolerated absence of hint counts and the refusal of damaged input. Time passes
 * only when a test moves the tick count of the clock.
 */
#include "data/records/PlayedLevelAnalyst.h"

#include "core/model/JsonEdit.h"
#include "core/model/JsonFields.h"
#include "core/model/LevelData.h"
#include "data/records/RecordSamples.h"
#include "data/records/RecordsTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

const LevelDescriptor DESCRIPTOR(6, WordSizeLimits(3, 8), 2, 5);

// The three words have 3, 6 and 2 letters, 11 together, which the mean-length test relies on.
// Returned as a shared pointer because LevelData takes its collector that way. Each call makes a
// new collector with its own game id, and its time runs from the tick count at creation.
std::shared_ptr<PlayedLevelAnalyst> NewAnalyst() {
    return std::make_shared<PlayedLevelAnalyst>("пак_1", 3, 12, "lm1r", "ёжик", DESCRIPTOR,
                                                std::vector<std::u16string>{u"кот", u"Straße", u"ab"});
}

// Words laid on one row each; the analyst only counts them.
std::vector<LevelWord> WordsInRows(const std::vector<std::u16string>& texts) {
    std::vector<LevelWord> words;
    for (size_t row = 0; row < texts.size(); ++row) {
        std::vector<LetterPosition> cells;
        // One cell for each UTF-16 code unit: "Straße" on row 1 gets the cells (1,0) to (1,5).
        for (size_t column = 0; column < texts[row].size(); ++column) {
            cells.emplace_back(static_cast<int32_t>(row), static_cast<int32_t>(column));
        }
        words.emplace_back(texts[row], cells);
    }
    return words;
}

// The clock and the recording levelAnalytics come from RecordsTest. Waiting alone changes no
// counter; the next input action picks up the elapsed time.
class PlayedLevelAnalystTest : public test::RecordsTest {
protected:
    /// Lets `milliseconds` of the system tick count pass before the next action.
    void Wait(int64_t milliseconds) { clock.SetTickCountMs(clock.TickCountMs() + milliseconds); }
    /// The collector's persisted counter `name`.
    static int64_t Counter(const PlayedLevelAnalyst& analyst, const char* name) {
        // Goes through the saved form, so working fields such as currentMistakeStrike and
        // lastActionTime can be checked alongside those of the collector's level totals.
        return analyst.ToJson()[name].get<int64_t>();
    }
};

TEST_F(PlayedLevelAnalystTest, ANewCollectorsRecordCarriesTheLevelsIdentityWithEveryCounterAtZero) {
    const auto analyst = NewAnalyst();
    const PlayedLevelData& record = analyst->GetGameData();
    EXPECT_EQ(record.packId, "пак_1");
    EXPECT_EQ(record.levelNumber, 3);
    EXPECT_EQ(record.globalLevel, 12);
    EXPECT_EQ(record.levelManagerId, "lm1r");
    EXPECT_EQ(record.packWord, "ёжик");
    EXPECT_EQ(record.levelDescriptor, DESCRIPTOR);
    EXPECT_EQ(record.tries, 0);

    // Only the identity fields are copied onto a default record, so the equality below demands
    // that each remaining field still has its default. A newly added field is covered as soon as
    // the record's comparison includes it.
    PlayedLevelData zeroCounters;
    zeroCounters.packId = record.packId;
    zeroCounters.levelNumber = record.levelNumber;
    zeroCounters.globalLevel = record.globalLevel;
    zeroCounters.levelManagerId = record.levelManagerId;
    zeroCounters.packWord = record.packWord;
    zeroCounters.levelDescriptor = record.levelDescriptor;
    zeroCounters.gameId = record.gameId;
    // 32 lower-case hex digits in the shape of a version 4 UUID without dashes: a 4 in the 13th
    // place and one of 8, 9, a or b in the 17th.
    EXPECT_THAT(record.gameId, ::testing::MatchesRegex("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}"));
    EXPECT_NE(NewAnalyst()->GetGameData().gameId, record.gameId);
    EXPECT_EQ(record, zeroCounters);  // the record's word list waits until the record is built
    EXPECT_EQ(analyst->ToJson()["levelWords"], nlohmann::json::parse(R"(["кот", "Straße", "ab"])"));
}

TEST_F(PlayedLevelAnalystTest, ALevelHandsItsWordCountAndMeanWordLengthToItsCollector) {
    const auto analyst = NewAnalyst();
    // Constructing the level is what passes the word count and mean length to the analyst; the
    // level object is not used further.
    const LevelData level(6, WordsInRows({u"кот", u"Straße", u"ab"}), u"", analyst);
    EXPECT_EQ(analyst->GetGameData().wordCount, 3);
    EXPECT_EQ(analyst->GetGameData().avgWordLength, 11.0f / 3.0f);  // not the integer quotient 3
}

TEST_F(PlayedLevelAnalystTest, ALevelWithoutWordsHasMeanLengthZeroWhichStillSaves) {
    const auto analyst = NewAnalyst();
    const LevelData level(1, {}, u"", analyst);
    EXPECT_EQ(analyst->GetGameData().wordCount, 0);
    // Dividing 0 letters by 0 words as floats would give NaN, which does not even equal itself, so
    // the round trip below would fail.
    EXPECT_EQ(analyst->GetGameData().avgWordLength, 0.0f);
    EXPECT_EQ(PlayedLevelAnalyst::FromJson(analyst->ToJson()), *analyst);
}

TEST(PlayedLevelAnalyst, SavesExactlyItsPersistedFieldsAndReadsThemBack) {
    const nlohmann::json saved = BusyAnalystJson();
    const PlayedLevelAnalyst analyst = PlayedLevelAnalyst::FromJson(saved);
    // Comparing whole documents catches a field that is lost as well as one that is added.
    EXPECT_EQ(analyst.ToJson(), saved);
    EXPECT_EQ(analyst.GetGameData().levelWords, (std::vector<std::u16string>{u"кот", u"Straße", u"öl"}));
    EXPECT_EQ(analyst.GetGameData().gameId, "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    EXPECT_EQ(std::make_pair(analyst.LetterBonusesUsed(), analyst.WordBonusesUsed()), std::make_pair(2, 1));

    // A level saved before the hint counts were kept reads as one without hints, and saves them from now.
    nlohmann::json older = saved;
    // Only the two hint counts may be absent; the next test shows that other missing fields are
    // refused.
    older.erase("letterBonusesUsed");
    older.erase("wordBonusesUsed");
    const PlayedLevelAnalyst restored = PlayedLevelAnalyst::FromJson(older);
    EXPECT_EQ(std::make_pair(restored.LetterBonusesUsed(), restored.WordBonusesUsed()), std::make_pair(0, 0));
    EXPECT_EQ(restored.ToJson()["letterBonusesUsed"], 0);
}

TEST(PlayedLevelAnalyst, RefusesASavedFormWithAFieldMissingOrMistyped) {
    // Each edit changes one path of an otherwise valid form, with nullopt removing it. The numeric
    // limits are just crossed: 18446744073709551615 is 2^64 - 1 and too large for a signed 64-bit
    // tick count, 2147483648 is one above the 32-bit maximum, -2147483649 one below the minimum.
    // 1e300 is a valid double but far above the float maximum of about 3.4e38.
    const std::vector<JsonEdit> edits = {
        {"counter missing", "/mistakesAmount", std::nullopt},
        {"tick count missing", "/lastActionTime", std::nullopt},
        {"tick count as text", "/lastActionTime", "9007199254740993"},
        {"tick count beyond 64 bits", "/lastActionTime", 18446744073709551615ull},
        {"counter beyond 32 bits", "/levelTime", 2147483648ll},
        {"counter fractional", "/levelTime", 1.5},
        {"hint count as text", "/letterBonusesUsed", "2"},
        {"hint count negative beyond 32 bits", "/wordBonusesUsed", -2147483649ll},
        {"flag as a number", "/isWasActionTimeReset", 1},
        {"word list as text", "/levelWordInWrongPosition", "кот"},
        {"word list with a number", "/levelWords", nlohmann::json::array({"кот", 7})},
        {"record missing", "/gameData", std::nullopt},
        {"record as an array", "/gameData", nlohmann::json::array()},
        {"record null", "/gameData", nullptr},
        {"record field missing", "/gameData/gameId", std::nullopt},
        {"mean length as text", "/gameData/avgWordLength", "3.5"},
        {"mean length beyond a float", "/gameData/avgWordLength", 1e300},
        {"descriptor missing", "/gameData/levelDescriptor", std::nullopt},
        {"word limits missing", "/gameData/levelDescriptor/wordSizeLimits", std::nullopt},
        {"word limit as text", "/gameData/levelDescriptor/wordSizeLimits/minWordSize", "3"},
    };
    // The unedited form must load, otherwise the refusals below could come from the sample and not
    // from the edits.
    EXPECT_NO_THROW(PlayedLevelAnalyst::FromJson(BusyAnalystJson()));
    for (const JsonEdit& edit : edits) {
        // The sample is built anew for each edit, so edits never add up.
        EXPECT_THROW(PlayedLevelAnalyst::FromJson(edit.AppliedTo(BusyAnalystJson())), JsonFormatError)
            << edit.name;
    }
    EXPECT_THROW(PlayedLevelAnalyst::FromJson(nlohmann::json::array()), JsonFormatError);
}

TEST(PlayedLevelData, ALocalLevelIdIsThePackIdAndTheLevelNumber) {
    EXPECT_EQ(PlayedLevelData::GetLocalLevelId("пак_1", 12), "пак_1_12");
    EXPECT_EQ(PlayedLevelData::GetLocalLevelId("", 0), "_0");  // every special level shares this slot
    PlayedLevelData record;
    record.packId = "7";
    record.levelNumber = 30;
    EXPECT_EQ(record.LocalLevelId(), "7_30");
}

TEST(PlayedLevelData, SavesEveryFieldUnderItsOwnNameWithTheDescriptorNested) {
    const nlohmann::json saved = BusyAnalystJson()["gameData"];
    // A round trip alone would also pass if reading and writing swapped two names in the same way,
    // so the fields are compared one by one as well.
    const PlayedLevelData record = PlayedLevelData::FromJson(saved);
    EXPECT_EQ(record.globalLevel, 17);
    EXPECT_EQ(record.levelDescriptor, LevelDescriptor(5, WordSizeLimits(3, 7), 4, -9));
    EXPECT_EQ(record.levelManagerId, "lm2");
    EXPECT_EQ(record.levelNumber, 4);
    EXPECT_EQ(record.packId, "пак_ёж");
    EXPECT_EQ(record.packWord, "ёжик");
    EXPECT_EQ(record.tries, 3);
    EXPECT_EQ(record.acceptedWordsInputTime, 12);
    EXPECT_EQ(record.acceptedWordsCount, 5);
    EXPECT_EQ(record.avgWordLength, 11.0f / 3.0f);
    EXPECT_EQ(record.levelTime, 95);
    EXPECT_EQ(record.maxMistakeStrike, 4);
    EXPECT_EQ(record.mistakesAmount, 6);
    EXPECT_EQ(record.alreadyFilledAcceptedWords, 1);
    EXPECT_EQ(record.levelWordsInputTime, 8);
    EXPECT_EQ(record.wordCount, 3);
    EXPECT_TRUE(record.isWasActionTimeReset);
    EXPECT_EQ(record.ToJson(), saved);
}

TEST_F(PlayedLevelAnalystTest, AMistakeStreakEndsAtAnAcceptedWordAndTheLongestStreakIsKept) {
    const auto analyst = NewAnalyst();
    for (int i = 0; i < 3; ++i) {
        analyst->InputMistake(u"zzz");
    }
    analyst->InputAcceptedWord(u"ток");
    analyst->InputMistake(u"zzz");
    analyst->InputMistake(u"qqq");
    // Three mistakes, an accepted word, then two mistakes: 5 in all, longest streak 3, and a
    // current streak of 2 because the accepted word set it back to 0.
    EXPECT_EQ(Counter(*analyst, "mistakesAmount"), 5);
    EXPECT_EQ(Counter(*analyst, "maxMistakeStrike"), 3);
    EXPECT_EQ(Counter(*analyst, "currentMistakeStrike"), 2);
    EXPECT_EQ(Counter(*analyst, "acceptedWordsCount"), 1);
}

TEST_F(PlayedLevelAnalystTest, ALevelWordOnWrongCellsTwiceIsReportedAndAcceptedOnceThenCountsAsARepeat) {
    const auto analyst = NewAnalyst();
    analyst->InputMistake(u"zzz");
    // The first time, the word is reported, counts as accepted and ends the streak of 1. The
    // second time, it only raises alreadyFilledAcceptedWords and no event is sent.
    analyst->InputLevelWordWrongPosition(u"кот");
    analyst->InputMistake(u"zzz");
    analyst->InputLevelWordWrongPosition(u"кот");
    EXPECT_EQ(levelAnalytics.calls,
              (std::vector<std::string>{"input_mistake zzz at 0", "input_level_word_wrong_position кот at 0",
                                        "input_mistake zzz at 0"}));
    EXPECT_EQ(Counter(*analyst, "acceptedWordsCount"), 1);
    EXPECT_EQ(Counter(*analyst, "alreadyFilledAcceptedWords"), 1);
    // The repeat is no accepted word: the streak it follows goes on.
    EXPECT_EQ(Counter(*analyst, "currentMistakeStrike"), 1);
    // The word is remembered once in the saved form; this list is what marks the second input as a
    // repeat.
    EXPECT_EQ(analyst->ToJson()["levelWordInWrongPosition"], nlohmann::json::array({"кот"}));
}

TEST_F(PlayedLevelAnalystTest, EachActionAddsTheWholeSecondsSinceThePreviousAndALongPauseCountsAsThirty) {
    struct Case {
        const char* name;
        int64_t pauseMs;
        int64_t addedSeconds;
        bool reset;
    };
    // Pauses are cut down to whole seconds, so 999 ms adds 0. The limit is compared in
    // milliseconds: 180'500 ms would also cut down to 180 s, yet it is over the limit and counts
    // as 30 with the flag set, while exactly 180'000 ms still counts in full. A clock that went
    // backwards adds 0, never a negative time.
    const Case cases[] = {
        {"a quick tap", 999, 0, false},
        {"179.9 s", 179'900, 179, false},
        {"exactly three minutes", 180'000, 180, false},
        {"180.5 s", 180'500, 30, true},
        {"200 s", 200'000, 30, true},
        {"a tick count behind the saved one", -5'000, 0, false},
    };
    for (const Case& c : cases) {
        // A new collector for each case starts at the current tick count, so earlier waits do not
        // leak in.
        const auto analyst = NewAnalyst();
        Wait(c.pauseMs);
        analyst->InputMistake(u"zzz");
        EXPECT_EQ(Counter(*analyst, "levelTime"), c.addedSeconds) << c.name;
        EXPECT_EQ(analyst->ToJson()["isWasActionTimeReset"], c.reset) << c.name;
        // The time of the last action follows the clock even after a cut-off pause or a step back;
        // otherwise the same gap would be counted again at the next action.
        EXPECT_EQ(Counter(*analyst, "lastActionTime"), clock.TickCountMs()) << c.name;
    }
}

TEST_F(PlayedLevelAnalystTest, TimeIsSplitByKindOfActionAndEventsCarryThePlayTimeBeforeTheAction) {
    const auto analyst = NewAnalyst();
    Wait(10'000);
    analyst->InputLevelWord(u"кот");  // 10 s: level word
    Wait(4'000);
    analyst->InputAcceptedWord(u"ток");  // 4 s: accepted only
    Wait(3'000);
    analyst->InputMistake(u"zzz");  // 3 s: play time only
    Wait(2'000);
    analyst->InputAlreadyFilledAcceptedWord(u"кот");  // 2 s, not reported
    Wait(7'000);
    analyst->LetterBonusUsed();  // hints take no step: the 7 s go to the next action
    analyst->WordBonusUsed();
    analyst->InputLevelWord(u"Straße");  // 7 s
    analyst->Build();

    // The time in an event is the play time before the action's own seconds are added: the mistake
    // is reported at 10 + 4 = 14, not 17. Both hints and the last word show 19, because the final
    // 7 s are added only after that word's event. The repeated word at 2 s is missing from the
    // list but its seconds are in the 19.
    EXPECT_EQ(levelAnalytics.calls,
              (std::vector<std::string>{"input_level_word кот at 0", "input_accepted_word ток at 10",
                                        "input_mistake zzz at 14", "letter_bonus_used at 19",
                                        "word_bonus_used at 19", "input_level_word Straße at 19"}));
    const PlayedLevelData& record = analyst->GetGameData();
    // Play time is 10 + 4 + 3 + 2 + 7 = 26. Level words took 10 + 7 = 17. A level word is also an
    // accepted word, so accepted time is 10 + 4 + 7 = 21 and the accepted count is 3. The repeat's
    // 2 s and the mistake's 3 s go to play time alone.
    EXPECT_EQ(record.levelTime, 26);
    EXPECT_EQ(record.levelWordsInputTime, 17);
    EXPECT_EQ(record.acceptedWordsInputTime, 21);
    EXPECT_EQ(record.acceptedWordsCount, 3);
    EXPECT_EQ(record.alreadyFilledAcceptedWords, 1);
    EXPECT_EQ(record.mistakesAmount, 1);
    EXPECT_EQ(record.maxMistakeStrike, 1);
    EXPECT_FALSE(record.isWasActionTimeReset);
    EXPECT_EQ(std::make_pair(analyst->LetterBonusesUsed(), analyst->WordBonusesUsed()), std::make_pair(1, 1));
    // Filled in by Build; before it the record's own word list is empty.
    EXPECT_EQ(record.levelWords, (std::vector<std::u16string>{u"кот", u"Straße", u"ab"}));
}

TEST_F(PlayedLevelAnalystTest, ARestoredCollectorGoesOnCountingFromItsSavedActionButIsNotBuilt) {
    const auto analyst = NewAnalyst();
    Wait(5'000);
    analyst->InputAcceptedWord(u"ток");
    analyst->Build();
    // Whether Build has run is not part of the saved form, so a restored collector can take more
    // input and must be built again.
    PlayedLevelAnalyst restored = PlayedLevelAnalyst::FromJson(analyst->ToJson());
    EXPECT_FALSE(restored.IsDataBuilt());

    Wait(20'000);
    restored.InputMistake(u"zzz");
    restored.Build();
    // 5 s before saving plus 20 s after it. The saved time of the last action is the starting
    // point, so the time between saving and the next action counts.
    EXPECT_EQ(restored.GetGameData().levelTime, 25);
    EXPECT_EQ(restored.GetGameData().gameId, analyst->GetGameData().gameId);
}

}  // namespace
}  // namespace glyphora
