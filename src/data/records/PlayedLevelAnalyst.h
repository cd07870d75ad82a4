#pragma once

#include "core/generation/LevelDescriptor.h"
#include "data/records/PlayedLevelData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace glyphora {

class LevelData;

/// The statistics collector of one level: counts the player's accepted words, mistakes and time, and
/// fills the level's PlayedLevelData record. It travels inside its LevelData (shared with the board) and
/// is saved and restored with the level in progress, so a restored level continues its statistics.
/// Main thread only.
class PlayedLevelAnalyst {
public:
    /// A fresh collector whose record carries the level's identity, with every counter at 0 and tries 0.
    /// The record's `levelWords` stay empty until the record is built; the collector keeps its own copy.
    PlayedLevelAnalyst(std::string packId, int32_t levelNumber, int32_t globalLevel,
                       std::string levelManagerId, std::string packWord, LevelDescriptor descriptor,
                       std::vector<std::u16string> levelWords);

    /// Records the level's word count and their mean length in code units (0 for a level without words).
    /// Called by the LevelData constructor.
    void FillLevelDataAnalytic(const LevelData& levelData);

    /// The record being built; valid as long as this collector.
    const PlayedLevelData& GetGameData() const { return gameData; }

    /// The persisted fields under their own names (`_isDataBuilt` is not persisted). Throws
    /// std::invalid_argument only for a word holding a lone surrogate.
    nlohmann::json ToJson() const;
    /// A collector restored from ToJson's form, not yet built. Throws JsonFormatError
    /// (core/model/JsonFields.h) for a missing or mistyped field.
    static PlayedLevelAnalyst FromJson(const nlohmann::json& json);

    friend bool operator==(const PlayedLevelAnalyst&, const PlayedLevelAnalyst&) = default;

private:
    PlayedLevelAnalyst() = default;

    bool _isDataBuilt = false;
    int32_t acceptedWordsCount = 0;
    int32_t acceptedWordsInputTime = 0;
    int32_t alreadyFilledAcceptedWords = 0;
    /// Mistakes since the last accepted word.
    int32_t currentMistakeStrike = 0;
    PlayedLevelData gameData;
    bool isWasActionTimeReset = false;
    /// System millisecond tick count of the last action.
    int64_t lastActionTime = 0;
    int32_t levelTime = 0;
    /// Level words already traced on wrong cells.
    std::vector<std::u16string> levelWordInWrongPosition;
    int32_t levelWordsInputTime = 0;
    int32_t maxMistakeStrike = 0;
    int32_t mistakesAmount = 0;
    std::vector<std::u16string> levelWords;
};

}  // namespace glyphora
