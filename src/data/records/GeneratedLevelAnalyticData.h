#pragma once

#include "core/generation/LevelDescriptor.h"
#include "platform/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphora {

struct PlayedLevelData;

/// Statistics of one level generation, reported with the level-generated analytics event: what the row
/// generator went through, and the identity of the level it made (copied from the level's record).
struct GeneratedLevelAnalyticData {
    int32_t generatorTries = 0;          ///< board fills attempted
    int32_t resultedGeneratorTries = 0;  ///< fills that produced a valid board
    float levelComplexity = 0.0F;        ///< complexity of the board returned (0 when none)

    int32_t globalLevel = 0;
    LevelDescriptor levelDescriptor;
    std::string levelManagerId;
    int32_t levelNumber = 0;
    std::string packId;
    /// Empty when the level has none.
    std::string packWord;
    int32_t tries = 0;
    std::string gameId;

    /// Copies the level's identity (global level, descriptor, manager id, level number, pack id, pack
    /// word, tries, game id) from its record; the generator's three fields stay.
    void FillWithGameData(const PlayedLevelData& data);

    /// The level-generated event's own parameters, in order: "global_level", "board_dimen",
    /// "word_size_min", "word_size_max", "difficulty_gradation", "word_list_seed",
    /// "level_number_in_pack", "pack_id", "pack_word", "level_tries", "game_id", "generator_tries",
    /// "level_manager_id", "resulted_generator_tries", "level_complexity" (a double; the rest integers
    /// or texts).
    std::vector<AnalyticsParameter> AnalyticEventParam() const;
};

}  // namespace glyphora
