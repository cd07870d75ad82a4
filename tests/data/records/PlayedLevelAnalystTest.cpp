#include "data/records/PlayedLevelAnalyst.h"

#include "core/model/JsonEdit.h"
#include "core/model/JsonFields.h"
#include "core/model/LevelData.h"
#include "data/records/RecordSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

const LevelDescriptor DESCRIPTOR(6, WordSizeLimits(3, 8), 2, 5);

std::shared_ptr<PlayedLevelAnalyst> NewAnalyst() {
    return std::make_shared<PlayedLevelAnalyst>("пак_1", 3, 12, "lm1r", "ёжик", DESCRIPTOR,
                                                std::vector<std::u16string>{u"кот", u"Straße", u"ab"});
}

// Words laid on one row each; the analyst only counts them.
std::vector<LevelWord> WordsInRows(const std::vector<std::u16string>& texts) {
    std::vector<LevelWord> words;
    for (size_t row = 0; row < texts.size(); ++row) {
        std::vector<LetterPosition> cells;
        for (size_t column = 0; column < texts[row].size(); ++column) {
            cells.emplace_back(static_cast<int32_t>(row), static_cast<int32_t>(column));
        }
        words.emplace_back(texts[row], cells);
    }
    return words;
}

TEST(PlayedLevelAnalyst, ANewCollectorsRecordCarriesTheLevelsIdentityWithEveryCounterAtZero) {
    const auto analyst = NewAnalyst();
    const PlayedLevelData& record = analyst->GetGameData();
    EXPECT_EQ(record.packId, "пак_1");
    EXPECT_EQ(record.levelNumber, 3);
    EXPECT_EQ(record.globalLevel, 12);
    EXPECT_EQ(record.levelManagerId, "lm1r");
    EXPECT_EQ(record.packWord, "ёжик");
    EXPECT_EQ(record.levelDescriptor, DESCRIPTOR);
    EXPECT_EQ(record.tries, 0);

    PlayedLevelData zeroCounters;
    zeroCounters.packId = record.packId;
    zeroCounters.levelNumber = record.levelNumber;
    zeroCounters.globalLevel = record.globalLevel;
    zeroCounters.levelManagerId = record.levelManagerId;
    zeroCounters.packWord = record.packWord;
    zeroCounters.levelDescriptor = record.levelDescriptor;
    EXPECT_EQ(record, zeroCounters);  // the record's word list waits until the record is built
    EXPECT_EQ(analyst->ToJson()["levelWords"], nlohmann::json::parse(R"(["кот", "Straße", "ab"])"));
}

TEST(PlayedLevelAnalyst, ALevelHandsItsWordCountAndMeanWordLengthToItsCollector) {
    const auto analyst = NewAnalyst();
    const LevelData level(6, WordsInRows({u"кот", u"Straße", u"ab"}), u"", analyst);
    EXPECT_EQ(analyst->GetGameData().wordCount, 3);
    EXPECT_EQ(analyst->GetGameData().avgWordLength, 11.0f / 3.0f);  // not the integer quotient 3
}

TEST(PlayedLevelAnalyst, ALevelWithoutWordsHasMeanLengthZeroWhichStillSaves) {
    const auto analyst = NewAnalyst();
    const LevelData level(1, {}, u"", analyst);
    EXPECT_EQ(analyst->GetGameData().wordCount, 0);
    EXPECT_EQ(analyst->GetGameData().avgWordLength, 0.0f);
    EXPECT_EQ(PlayedLevelAnalyst::FromJson(analyst->ToJson()), *analyst);
}

TEST(PlayedLevelAnalyst, SavesExactlyItsPersistedFieldsAndReadsThemBack) {
    const nlohmann::json saved = BusyAnalystJson();
    const PlayedLevelAnalyst analyst = PlayedLevelAnalyst::FromJson(saved);
    EXPECT_EQ(analyst.ToJson(), saved);
    EXPECT_EQ(analyst.GetGameData().levelWords, (std::vector<std::u16string>{u"кот", u"Straße", u"öl"}));
    EXPECT_EQ(analyst.GetGameData().gameId, "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
}

TEST(PlayedLevelAnalyst, RefusesASavedFormWithAFieldMissingOrMistyped) {
    const std::vector<JsonEdit> edits = {
        {"counter missing", "/mistakesAmount", std::nullopt},
        {"tick count missing", "/lastActionTime", std::nullopt},
        {"tick count as text", "/lastActionTime", "9007199254740993"},
        {"tick count beyond 64 bits", "/lastActionTime", 18446744073709551615ull},
        {"counter beyond 32 bits", "/levelTime", 2147483648ll},
        {"counter fractional", "/levelTime", 1.5},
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
    EXPECT_NO_THROW(PlayedLevelAnalyst::FromJson(BusyAnalystJson()));
    for (const JsonEdit& edit : edits) {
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

}  // namespace
}  // namespace glyphora
