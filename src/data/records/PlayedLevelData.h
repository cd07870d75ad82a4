#pragma once

#include "core/generation/LevelDescriptor.h"
#include "platform/analytics/AnalyticsTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The record of one played level: who made it, how it was generated and how the player fared. Kept
/// per local level id in the store of played levels; recent records steer the generation of new
/// levels. Texts are UTF-8; words are UTF-16.
struct PlayedLevelData {
    int32_t globalLevel = 0;
    LevelDescriptor levelDescriptor;
    /// The id of the level manager that made the descriptor, or "tutorial_lm".
    std::string levelManagerId;
    /// The pack's progress when the level was composed, from 0.
    int32_t levelNumber = 0;
    /// Empty for levels outside the packs.
    std::string packId;
    /// Empty when the level has none.
    std::string packWord;
    /// 0 for the first record of this local id, else the stored record's tries + 1.
    int32_t tries = 0;
    /// 32 lower-case hex digits of a random UUID, or the kind of a special level ("daily_game", ...).
    std::string gameId;
    // Seconds and counts of the play; see PlayedLevelAnalyst.
    int32_t acceptedWordsInputTime = 0;
    int32_t acceptedWordsCount = 0;
    float avgWordLength = 0.0f;
    int32_t levelTime = 0;
    int32_t maxMistakeStrike = 0;
    int32_t alreadyFilledAcceptedWords = 0;
    int32_t levelWordsInputTime = 0;
    int32_t mistakesAmount = 0;
    int32_t wordCount = 0;
    /// Some pause between two actions was too long and counted as a short one.
    bool isWasActionTimeReset = false;
    /// The level's words in composition order.
    std::vector<std::u16string> levelWords;

    /// packId + "_" + levelNumber: one record slot per level of a pack.
    static std::string GetLocalLevelId(std::string_view packId, int32_t levelNumber);
    std::string LocalLevelId() const;

    /// The level-complete event's parameters, in order: "global_level", "board_dimen", "word_size_min",
    /// "word_size_max", "difficulty_gradation", "word_list_seed", "level_manager_id",
    /// "level_number_in_pack", "pack_id", "pack_word", "level_tries", "game_id",
    /// "accepted_words_input_time", "accepted_words_count", "avg_word_length" (a double), "level_time",
    /// "max_mistake_strike", "mistakes_amount", "word_count", "already_filled_accepted_words",
    /// "level_words_input_time", "is_was_action_time_reset" (the text "True" or "False"). Ids and the
    /// pack word are texts, the rest integers.
    std::vector<AnalyticsParameter> AnalyticParam() const;
    /// The parameters every event of a level's play starts with: "game_id", "pack_id" (texts),
    /// "level_number_in_pack", "global_level", "level_tries" (integers).
    std::vector<AnalyticsParameter> AnalyticEventParam() const;

    /// Field names as keys, the descriptor nested. Throws std::invalid_argument only for a word holding
    /// a lone surrogate.
    nlohmann::json ToJson() const;
    /// Throws JsonFormatError (core/model/JsonFields.h) for a missing or mistyped field.
    static PlayedLevelData FromJson(const nlohmann::json& json);

    friend bool operator==(const PlayedLevelData&, const PlayedLevelData&) = default;
};

}  // namespace glyphora
