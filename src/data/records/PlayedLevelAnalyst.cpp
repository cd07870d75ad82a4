/*
 * Turns a stream of word inputs into counts and times, then into a record that is reported and
 * stored. Each word input measures its time step through OnAction, and accepted words pass that
 * step on to AcceptWord; the hint methods use neither. The totals stay in the collector until
 * Build copies them into gameData, so Build has to come before Send and Save. ToJson and FromJson
 * carry the unfinished totals across a save.
 */
#include "data/records/PlayedLevelAnalyst.h"

#include "core/model/JsonFields.h"
#include "core/model/LevelData.h"
#include "data/ports/CrashReporter.h"
#include "data/ports/LevelAnalytics.h"
#include "data/records/GameId.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace glyphora {

// Inside the body the name levelWords means the moved-from parameter, not the member; code added
// there has to read this->levelWords.
PlayedLevelAnalyst::PlayedLevelAnalyst(std::string packId, int32_t levelNumber, int32_t globalLevel,
                                       std::string levelManagerId, std::string packWord,
                                       LevelDescriptor descriptor, std::vector<std::u16string> levelWords)
    : levelWords(std::move(levelWords)) {
    // The lookup has to stay ahead of the std::move of packId below, which would leave the id
    // without its pack.
    const std::optional<PlayedLevelData> previous = PlayedLevelsDataManager::GetPlayedLevelDataById(
        PlayedLevelData::GetLocalLevelId(packId, levelNumber));
    gameData.tries = previous ? previous->tries + 1 : 0;
    gameData.gameId = NewGameId();
    lastActionTime = PlayedLevelsDataManager::Backends().clock.TickCountMs();
    gameData.packId = std::move(packId);
    gameData.packWord = std::move(packWord);
    gameData.levelNumber = levelNumber;
    gameData.globalLevel = globalLevel;
    gameData.levelDescriptor = descriptor;
    gameData.levelManagerId = std::move(levelManagerId);
}

void PlayedLevelAnalyst::FillLevelDataAnalytic(const LevelData& levelData) {
    const std::vector<LevelWord>& words = levelData.Words();
    // Summed as an integer and divided once: words of 4 and 5 code units give 9 / 2 = 4.5.
    size_t totalLength = 0;
    for (const LevelWord& word : words) {
        totalLength += word.Word().size();
    }
    gameData.wordCount = static_cast<int32_t>(words.size());
    // A level without words has no mean; 0 keeps the record a plain number.
    gameData.avgWordLength =
        words.empty() ? 0.0f : static_cast<float>(totalLength) / static_cast<float>(words.size());
}

int32_t PlayedLevelAnalyst::OnAction() {
    const int64_t now = PlayedLevelsDataManager::Backends().clock.TickCountMs();
    int64_t elapsedMs = 0;
    // The last action time can come from a save and hold any 64-bit value, and a plain signed
    // subtraction that overflows is undefined behaviour.
    if (__builtin_sub_overflow(now, lastActionTime, &elapsedMs)) {
        elapsedMs = std::numeric_limits<int64_t>::max();  // a restored time far in the past
    }
    // A tick count from before a restart of the machine may lie ahead of now: that pause counts as none
    // rather than taking play time away.
    float seconds = static_cast<float>(std::max<int64_t>(elapsedMs, 0)) / 1000.0f;
    // The limit itself still counts in full: 180 s adds 180, while 181 s adds 30 and sets the
    // flag, which then stays set for the level.
    if (seconds > static_cast<float>(IgnoreLevelTimeAfterSeconds)) {
        isWasActionTimeReset = true;
        seconds = static_cast<float>(ActionTimeInsteadIgnoredSeconds);
    }
    // The fraction is dropped, not carried over, because the clock moves to now: a pause of 2.9 s
    // adds 2, and two actions 0.9 s apart add nothing. After the cap the value is at most 180, so
    // the cast cannot overflow.
    const auto step = static_cast<int32_t>(seconds);
    levelTime += step;
    lastActionTime = now;
    return step;
}

// Ends only the running streak; maxMistakeStrike keeps the longest one seen.
void PlayedLevelAnalyst::AcceptWord(int32_t step) {
    currentMistakeStrike = 0;
    ++acceptedWordsCount;
    acceptedWordsInputTime += step;
}

void PlayedLevelAnalyst::InputLevelWord(std::u16string_view word) {
    PlayedLevelsDataManager::Backends().analytics.LogInputLevelWord(gameData, levelTime, word);
    // OnAction runs once per input and its result is shared, since a second call would measure
    // from the first and return about 0. The step lands in three totals: levelTime,
    // acceptedWordsInputTime and levelWordsInputTime, so the time of level words is also part of
    // the accepted words' time.
    const int32_t step = OnAction();
    AcceptWord(step);
    levelWordsInputTime += step;
}

void PlayedLevelAnalyst::InputLevelWordWrongPosition(std::u16string_view word) {
    // A repeat leaves the mistake streak running and adds its time to levelTime alone, as it does
    // not reach AcceptWord.
    if (std::find(levelWordInWrongPosition.begin(), levelWordInWrongPosition.end(), word) !=
        levelWordInWrongPosition.end()) {
        ++alreadyFilledAcceptedWords;
        OnAction();
        return;
    }
    levelWordInWrongPosition.emplace_back(word);
    PlayedLevelsDataManager::Backends().analytics.LogInputLevelWordWrongPosition(gameData, levelTime, word);
    AcceptWord(OnAction());
}

void PlayedLevelAnalyst::InputAcceptedWord(std::u16string_view word) {
    PlayedLevelsDataManager::Backends().analytics.LogInputAcceptedWord(gameData, levelTime, word);
    AcceptWord(OnAction());
}

void PlayedLevelAnalyst::InputAlreadyFilledAcceptedWord(std::u16string_view /*word*/) {
    ++alreadyFilledAcceptedWords;
    // The step is taken although its result is unused: it adds to levelTime and moves the clock,
    // so the next input is not charged for this one's time.
    OnAction();
}

void PlayedLevelAnalyst::InputMistake(std::u16string_view word) {
    PlayedLevelsDataManager::Backends().analytics.LogInputMistake(gameData, levelTime, word);
    // Three mistakes, an accepted word and two more mistakes leave mistakesAmount at 5,
    // maxMistakeStrike at 3 and currentMistakeStrike at 2.
    ++mistakesAmount;
    ++currentMistakeStrike;
    maxMistakeStrike = std::max(maxMistakeStrike, currentMistakeStrike);
    OnAction();
}

// The action clock is left alone, so the seconds before a hint are charged to the next word input.
void PlayedLevelAnalyst::LetterBonusUsed() {
    PlayedLevelsDataManager::Backends().analytics.LogLetterBonusUsed(gameData, levelTime);
    ++letterBonusesUsed;
}

void PlayedLevelAnalyst::WordBonusUsed() {
    PlayedLevelsDataManager::Backends().analytics.LogWordBonusUsed(gameData, levelTime);
    ++wordBonusesUsed;
}

// Assigns rather than adds, so a second call is harmless and refreshes the record. Inputs counted
// after Build reach the record only through another Build, though the built flag stays set. The
// two hint counts are not copied.
void PlayedLevelAnalyst::Build() {
    gameData.levelTime = levelTime;
    gameData.acceptedWordsInputTime = acceptedWordsInputTime;
    gameData.acceptedWordsCount = acceptedWordsCount;
    gameData.mistakesAmount = mistakesAmount;
    gameData.maxMistakeStrike = maxMistakeStrike;
    gameData.alreadyFilledAcceptedWords = alreadyFilledAcceptedWords;
    gameData.levelWordsInputTime = levelWordsInputTime;
    gameData.isWasActionTimeReset = isWasActionTimeReset;
    gameData.levelWords = levelWords;
    _isDataBuilt = true;
}

void PlayedLevelAnalyst::ReportNotBuilt() const {
    PlayedLevelsDataManager::Backends().crashReporter.LogException(DidntBuildErrorText);
    Log::Error(DidntBuildErrorText);
}

void PlayedLevelAnalyst::Send() const {
    if (!_isDataBuilt) {
        ReportNotBuilt();
        return;
    }
    LevelAnalytics& analytics = PlayedLevelsDataManager::Backends().analytics;
    analytics.LogLevelComplete(gameData.AnalyticParam());
    const int32_t level = gameData.globalLevel;
    // Level 16 sends both the event and the conversion, level 99 only the event, level 100
    // neither, and level 256 only the conversion.
    if (level < 100) {
        analytics.LogEvent("lvl_complete_" + std::to_string(level));
    }
    if (level == 16 || level == 64 || level == 256) {
        analytics.LogConversion("level_complete_" + std::to_string(level));
    }
}

void PlayedLevelAnalyst::Save() const {
    // This check comes before the built check, so for a level that already has a record an unbuilt
    // collector returns without reporting an error.
    if (PlayedLevelsDataManager::GetPlayedLevelDataById(gameData.LocalLevelId())) {
        return;
    }
    if (!_isDataBuilt) {
        ReportNotBuilt();
        return;
    }
    // The record has to be handed to the manager first, since SaveAnalytics is given no record of
    // its own.
    PlayedLevelsDataManager::SetPlayedLevelData(gameData);
    PlayedLevelsDataManager::SaveAnalytics();
}

nlohmann::json PlayedLevelAnalyst::ToJson() const {
    // These names are the save format: FromJson looks the fields up by the same texts, so a
    // renamed key makes existing saves fail to load.
    return {{"acceptedWordsCount", acceptedWordsCount},
            {"acceptedWordsInputTime", acceptedWordsInputTime},
            {"alreadyFilledAcceptedWords", alreadyFilledAcceptedWords},
            {"currentMistakeStrike", currentMistakeStrike},
            {"gameData", gameData.ToJson()},
            {"isWasActionTimeReset", isWasActionTimeReset},
            {"lastActionTime", lastActionTime},
            {"levelTime", levelTime},
            {"letterBonusesUsed", letterBonusesUsed},
            {"wordBonusesUsed", wordBonusesUsed},
            {"levelWordInWrongPosition", WordListToJson(levelWordInWrongPosition)},
            {"levelWordsInputTime", levelWordsInputTime},
            {"maxMistakeStrike", maxMistakeStrike},
            {"mistakesAmount", mistakesAmount},
            {"levelWords", WordListToJson(levelWords)}};
}

PlayedLevelAnalyst PlayedLevelAnalyst::FromJson(const nlohmann::json& json) {
    // The private default constructor skips the record lookup and the new game id, so tries and
    // gameId come back from the saved gameData and the play keeps its identity.
    PlayedLevelAnalyst analyst;
    analyst.acceptedWordsCount = ReadInt32(json, "acceptedWordsCount");
    analyst.acceptedWordsInputTime = ReadInt32(json, "acceptedWordsInputTime");
    analyst.alreadyFilledAcceptedWords = ReadInt32(json, "alreadyFilledAcceptedWords");
    analyst.currentMistakeStrike = ReadInt32(json, "currentMistakeStrike");
    analyst.gameData = PlayedLevelData::FromJson(ReadObject(json, "gameData"));
    analyst.isWasActionTimeReset = ReadBool(json, "isWasActionTimeReset");
    // The saved tick count is taken over unchanged, so the time between saving and restoring looks
    // like one pause to the next OnAction: more than 180 s of it counts as 30 and sets
    // isWasActionTimeReset.
    analyst.lastActionTime = ReadInt64(json, "lastActionTime");
    analyst.levelTime = ReadInt32(json, "levelTime");
    // Saves from before the hint counts were kept hold none.
    analyst.letterBonusesUsed = json.contains("letterBonusesUsed") ? ReadInt32(json, "letterBonusesUsed") : 0;
    analyst.wordBonusesUsed = json.contains("wordBonusesUsed") ? ReadInt32(json, "wordBonusesUsed") : 0;
    analyst.levelWordInWrongPosition = ReadWordList(json, "levelWordInWrongPosition");
    analyst.levelWordsInputTime = ReadInt32(json, "levelWordsInputTime");
    analyst.maxMistakeStrike = ReadInt32(json, "maxMistakeStrike");
    analyst.mistakesAmount = ReadInt32(json, "mistakesAmount");
    analyst.levelWords = ReadWordList(json, "levelWords");
    return analyst;
}

}  // namespace glyphora
