#pragma once

#include "data/PlayerDataTestSupport.h"
#include "data/ports/LevelAnalytics.h"
#include "data/records/GeneratedLevelAnalyticData.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/text/Utf.h"

#include <string>
#include <vector>

namespace glyphora::test {

/// Every level report as one line: "<event> <word> at <levelTime>" for the inputs, "<event> at
/// <levelTime>" for the hints, the name alone for the rest; level-complete parameters are kept whole.
class RecordingLevelAnalytics final : public LevelAnalytics {
public:
    void LogInputAcceptedWord(const PlayedLevelData&, int32_t levelTime, std::u16string_view word) override {
        Input("input_accepted_word", levelTime, word);
    }
    void LogInputMistake(const PlayedLevelData&, int32_t levelTime, std::u16string_view word) override {
        Input("input_mistake", levelTime, word);
    }
    void LogInputLevelWord(const PlayedLevelData&, int32_t levelTime, std::u16string_view word) override {
        Input("input_level_word", levelTime, word);
    }
    void LogInputLevelWordWrongPosition(const PlayedLevelData&, int32_t levelTime,
                                        std::u16string_view word) override {
        Input("input_level_word_wrong_position", levelTime, word);
    }
    void LogLetterBonusUsed(const PlayedLevelData&, int32_t levelTime) override {
        calls.push_back("letter_bonus_used at " + std::to_string(levelTime));
    }
    void LogWordBonusUsed(const PlayedLevelData&, int32_t levelTime) override {
        calls.push_back("word_bonus_used at " + std::to_string(levelTime));
    }
    void LogLevelComplete(const std::vector<AnalyticsParameter>& parameters) override {
        calls.emplace_back("level_complete");
        levelComplete.push_back(parameters);
    }
    void LogEvent(std::string_view name) override { calls.emplace_back(name); }
    void LogConversion(std::string_view name) override { calls.push_back("conversion " + std::string(name)); }
    void LogLevelGenerated(const GeneratedLevelAnalyticData& data, std::string_view previousDimens) override {
        calls.push_back("level_generated " + data.gameId + " " + std::string(previousDimens));
    }

    std::vector<std::string> calls;
    std::vector<std::vector<AnalyticsParameter>> levelComplete;

private:
    void Input(const char* event, int32_t levelTime, std::u16string_view word) {
        calls.push_back(std::string(event) + " " + ToUtf8(word) + " at " + std::to_string(levelTime));
    }
};

/// The player data fixture with the played-level records configured over its store and clock; level
/// reports go to `levelAnalytics`, crash reports to the fixture's `crashes`.
class RecordsTest : public PlayerDataTest {
protected:
    RecordsTest() { PlayedLevelsDataManager::Configure({clock, levelAnalytics, crashes}); }

    RecordingLevelAnalytics levelAnalytics;
};

}  // namespace glyphora::test
