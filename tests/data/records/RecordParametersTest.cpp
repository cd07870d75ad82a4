#include "data/records/GameId.h"
#include "data/records/GeneratedLevelAnalyticData.h"
#include "data/records/PlayedLevelData.h"
#include "data/records/RecordSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

PlayedLevelData BusyRecord() {
    return PlayedLevelData::FromJson(BusyAnalystJson()["gameData"]);
}

std::vector<std::string> Names(const std::vector<AnalyticsParameter>& parameters) {
    std::vector<std::string> names;
    for (const AnalyticsParameter& parameter : parameters) {
        names.push_back(parameter.name);
    }
    return names;
}

TEST(PlayedLevelData, TheLevelCompleteParametersAreEveryFieldInTheirOrderAndType) {
    const std::vector<AnalyticsParameter> expected = {
        {"global_level", int64_t{17}},
        {"board_dimen", int64_t{5}},
        {"word_size_min", int64_t{3}},
        {"word_size_max", int64_t{7}},
        {"difficulty_gradation", int64_t{4}},
        {"word_list_seed", int64_t{-9}},
        {"level_manager_id", std::string("lm2")},
        {"level_number_in_pack", int64_t{4}},
        {"pack_id", std::string("пак_ёж")},
        {"pack_word", std::string("ёжик")},
        {"level_tries", int64_t{3}},
        {"game_id", std::string("0f1e2d3c4b5a69788796a5b4c3d2e1f0")},
        {"accepted_words_input_time", int64_t{12}},
        {"accepted_words_count", int64_t{5}},
        {"avg_word_length", double{11.0f / 3.0f}},
        {"level_time", int64_t{95}},
        {"max_mistake_strike", int64_t{4}},
        {"mistakes_amount", int64_t{6}},
        {"word_count", int64_t{3}},
        {"already_filled_accepted_words", int64_t{1}},
        {"level_words_input_time", int64_t{8}},
        {"is_was_action_time_reset", std::string("True")},
    };
    EXPECT_EQ(BusyRecord().AnalyticParam(), expected);
    PlayedLevelData calm = BusyRecord();
    calm.isWasActionTimeReset = false;
    EXPECT_EQ(calm.AnalyticParam().back().value, AnalyticsParameterValue(std::string("False")));
}

TEST(PlayedLevelData, EveryEventOfAPlayStartsWithTheLevelsIdentity) {
    const std::vector<AnalyticsParameter> expected = {
        {"game_id", std::string("0f1e2d3c4b5a69788796a5b4c3d2e1f0")},
        {"pack_id", std::string("пак_ёж")},
        {"level_number_in_pack", int64_t{4}},
        {"global_level", int64_t{17}},
        {"level_tries", int64_t{3}},
    };
    EXPECT_EQ(BusyRecord().AnalyticEventParam(), expected);
}

TEST(GeneratedLevelAnalyticData, TakesTheLevelsIdentityFromItsRecordAndKeepsTheGeneratorsCounts) {
    GeneratedLevelAnalyticData data;
    data.generatorTries = 9;
    data.resultedGeneratorTries = 2;
    data.levelComplexity = 0.75f;
    data.FillWithGameData(BusyRecord());
    EXPECT_EQ(Names(data.AnalyticEventParam()),
              (std::vector<std::string>{"global_level", "board_dimen", "word_size_min", "word_size_max",
                                        "difficulty_gradation", "word_list_seed", "level_number_in_pack",
                                        "pack_id", "pack_word", "level_tries", "game_id", "generator_tries",
                                        "level_manager_id", "resulted_generator_tries", "level_complexity"}));
    const std::vector<AnalyticsParameter> parameters = data.AnalyticEventParam();
    EXPECT_EQ(parameters[0].value, AnalyticsParameterValue(int64_t{17}));
    EXPECT_EQ(parameters[5].value, AnalyticsParameterValue(int64_t{-9}));
    EXPECT_EQ(parameters[10].value, AnalyticsParameterValue(std::string("0f1e2d3c4b5a69788796a5b4c3d2e1f0")));
    EXPECT_EQ(parameters[11].value, AnalyticsParameterValue(int64_t{9}));
    EXPECT_EQ(parameters[12].value, AnalyticsParameterValue(std::string("lm2")));
    EXPECT_EQ(parameters[13].value, AnalyticsParameterValue(int64_t{2}));
    EXPECT_EQ(parameters[14].value, AnalyticsParameterValue(0.75));
}

TEST(GameId, IsAVersion4UuidInLowerCaseHexWithoutSeparators) {
    std::array<uint8_t, 16> bytes{};
    bytes.fill(0xFF);
    EXPECT_EQ(GameIdFromBytes(bytes), "ffffffffffff4fffbfffffffffffffff");
    bytes.fill(0x00);
    EXPECT_EQ(GameIdFromBytes(bytes), "00000000000040008000000000000000");
    EXPECT_NE(NewGameId(), NewGameId());
}

}  // namespace
}  // namespace glyphora
