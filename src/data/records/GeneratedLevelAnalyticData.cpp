/*
 * Joins the identity of a level with the generator's own counts and lays both out as event
 * parameters. FillWithGameData has to run before AnalyticEventParam, or the identity parameters go
 * out with their default values.
 */
#include "data/records/GeneratedLevelAnalyticData.h"

#include "data/records/PlayedLevelData.h"

namespace glyphora {

void GeneratedLevelAnalyticData::FillWithGameData(const PlayedLevelData& data) {
    globalLevel = data.globalLevel;
    levelDescriptor = data.levelDescriptor;
    levelManagerId = data.levelManagerId;
    levelNumber = data.levelNumber;
    packId = data.packId;
    packWord = data.packWord;
    tries = data.tries;
    gameId = data.gameId;
}

std::vector<AnalyticsParameter> GeneratedLevelAnalyticData::AnalyticEventParam() const {
    // The braced int64_t and double name each number's value type outright, and braces refuse a
    // narrowing conversion at compile time. A field later widened past 64 bits or turned into a
    // float would therefore fail to build instead of losing digits.
    return {{"global_level", int64_t{globalLevel}},
            {"board_dimen", int64_t{levelDescriptor.BoardDimen()}},
            {"word_size_min", int64_t{levelDescriptor.GetWordSizeLimits().MinWordSize()}},
            {"word_size_max", int64_t{levelDescriptor.GetWordSizeLimits().MaxWordSize()}},
            {"difficulty_gradation", int64_t{levelDescriptor.DifficultyGradation()}},
            {"word_list_seed", int64_t{levelDescriptor.WordListSeedSalt()}},
            {"level_number_in_pack", int64_t{levelNumber}},
            {"pack_id", packId},
            {"pack_word", packWord},
            {"level_tries", int64_t{tries}},
            {"game_id", gameId},
            {"generator_tries", int64_t{generatorTries}},
            {"level_manager_id", levelManagerId},
            {"resulted_generator_tries", int64_t{resultedGeneratorTries}},
            {"level_complexity", double{levelComplexity}}};
}

}  // namespace glyphora
