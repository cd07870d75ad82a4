#pragma once

#include "core/generation/LevelDescriptor.h"
#include "data/records/PlayedLevelData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

class LevelData;

/// The statistics collector of one level: counts the player's accepted words, mistakes and time, and
/// fills the level's PlayedLevelData record. It travels inside its LevelData (shared with the board) and
/// is saved and restored with the level in progress, so a restored level continues its statistics.
///
/// Time is counted per action: each input takes the seconds since the previous action from the system
/// millisecond tick count (PlayedLevelsBackends::clock), a pause longer than
/// IgnoreLevelTimeAfterSeconds counting as ActionTimeInsteadIgnoredSeconds. The input operations report
/// their analytics event first (with the record and the play time before the action), then count.
///
/// Construction, the inputs and the completion operations need PlayedLevelsDataManager (and through it
/// DataManager) to be configured. Main thread only.
class PlayedLevelAnalyst {
public:
    static constexpr int32_t IgnoreLevelTimeAfterSeconds = 180;
    static constexpr int32_t ActionTimeInsteadIgnoredSeconds = 30;
    static constexpr std::string_view DidntBuildErrorText = "Analytic data didn't build";

    /// A fresh collector whose record carries the level's identity, a new game id (NewGameId) and the
    /// tries of this level: 0 for a level without a stored record, else the stored record's tries + 1.
    /// Every counter starts at 0 and the action clock at the current tick count. The record's
    /// `levelWords` stay empty until Build; the collector keeps its own copy.
    PlayedLevelAnalyst(std::string packId, int32_t levelNumber, int32_t globalLevel,
                       std::string levelManagerId, std::string packWord, LevelDescriptor descriptor,
                       std::vector<std::u16string> levelWords);
    virtual ~PlayedLevelAnalyst() = default;
    PlayedLevelAnalyst(const PlayedLevelAnalyst&) = default;
    PlayedLevelAnalyst& operator=(const PlayedLevelAnalyst&) = default;

    /// Records the level's word count and their mean length in code units (0 for a level without words).
    /// Called by the LevelData constructor.
    void FillLevelDataAnalytic(const LevelData& levelData);

    // Inputs, called by the board and its hint handlers.

    /// A level word found on its own cells.
    void InputLevelWord(std::u16string_view word);
    /// A level word traced on other cells: the first time per word it counts as accepted and is
    /// reported; a repeat counts only as an already filled word.
    void InputLevelWordWrongPosition(std::u16string_view word);
    /// A dictionary word that is not a level word.
    void InputAcceptedWord(std::u16string_view word);
    /// A word already found, or already tried on wrong cells, traced again (not reported).
    void InputAlreadyFilledAcceptedWord(std::u16string_view word);
    /// A traced text that is no word.
    void InputMistake(std::u16string_view word);
    /// Hint uses: reported and counted, they take no time step.
    void LetterBonusUsed();
    void WordBonusUsed();

    // Completion, called by the game screen.

    /// Copies the counters and the level's words into the record and marks it built.
    void Build();
    /// Reports "level_complete" with the record, then "lvl_complete_N" for global levels below 100 and
    /// the conversion "level_complete_N" for global levels 16, 64 and 256. Before Build: reports and logs
    /// DidntBuildErrorText instead and sends nothing.
    void Send() const;
    /// Stores the record and writes all records, unless a record of this local id is already stored (the
    /// first completed play of a level keeps its record). Before Build: reports and logs
    /// DidntBuildErrorText and stores nothing.
    void Save() const;

    bool IsDataBuilt() const { return _isDataBuilt; }
    /// The hints spent on the level so far (saved with it, so a store shows what a level holds of them).
    int32_t LetterBonusesUsed() const { return letterBonusesUsed; }
    int32_t WordBonusesUsed() const { return wordBonusesUsed; }
    /// The record being built; valid as long as this collector.
    const PlayedLevelData& GetGameData() const { return gameData; }

    /// The persisted fields under their own names (`_isDataBuilt` is not persisted). Throws
    /// std::invalid_argument only for a word holding a lone surrogate.
    nlohmann::json ToJson() const;
    /// A collector restored from ToJson's form, not yet built. Throws JsonFormatError
    /// (core/model/JsonFields.h) for a missing or mistyped field.
    static PlayedLevelAnalyst FromJson(const nlohmann::json& json);

    friend bool operator==(const PlayedLevelAnalyst&, const PlayedLevelAnalyst&) = default;

protected:
    /// The record, for collectors of special levels that rename their game id.
    PlayedLevelData& MutableGameData() { return gameData; }

private:
    PlayedLevelAnalyst() = default;

    /// The time step shared by the inputs: the whole seconds since the last action (a long pause counts
    /// as ActionTimeInsteadIgnoredSeconds), added to levelTime; the action clock moves to now.
    int32_t OnAction();
    /// Counts an accepted word of `step` seconds and ends the mistake streak.
    void AcceptWord(int32_t step);
    void ReportNotBuilt() const;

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
    int32_t letterBonusesUsed = 0;
    int32_t wordBonusesUsed = 0;
    /// Level words already traced on wrong cells.
    std::vector<std::u16string> levelWordInWrongPosition;
    int32_t levelWordsInputTime = 0;
    int32_t maxMistakeStrike = 0;
    int32_t mistakesAmount = 0;
    std::vector<std::u16string> levelWords;
};

}  // namespace glyphora
