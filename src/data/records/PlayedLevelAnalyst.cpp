#include "data/records/PlayedLevelAnalyst.h"

#include "core/model/JsonFields.h"
#include "core/model/LevelData.h"

#include <nlohmann/json.hpp>

namespace glyphora {

PlayedLevelAnalyst::PlayedLevelAnalyst(std::string packId, int32_t levelNumber, int32_t globalLevel,
                                       std::string levelManagerId, std::string packWord,
                                       LevelDescriptor descriptor, std::vector<std::u16string> levelWords)
    : levelWords(std::move(levelWords)) {
    // The record store sets tries, gameId and lastActionTime.
    gameData.packId = std::move(packId);
    gameData.packWord = std::move(packWord);
    gameData.levelNumber = levelNumber;
    gameData.globalLevel = globalLevel;
    gameData.levelDescriptor = descriptor;
    gameData.levelManagerId = std::move(levelManagerId);
}

void PlayedLevelAnalyst::FillLevelDataAnalytic(const LevelData& levelData) {
    const std::vector<LevelWord>& words = levelData.Words();
    size_t totalLength = 0;
    for (const LevelWord& word : words) {
        totalLength += word.Word().size();
    }
    gameData.wordCount = static_cast<int32_t>(words.size());
    // A level without words has no mean; 0 keeps the record a plain number.
    gameData.avgWordLength =
        words.empty() ? 0.0f : static_cast<float>(totalLength) / static_cast<float>(words.size());
}

nlohmann::json PlayedLevelAnalyst::ToJson() const {
    return {{"acceptedWordsCount", acceptedWordsCount},
            {"acceptedWordsInputTime", acceptedWordsInputTime},
            {"alreadyFilledAcceptedWords", alreadyFilledAcceptedWords},
            {"currentMistakeStrike", currentMistakeStrike},
            {"gameData", gameData.ToJson()},
            {"isWasActionTimeReset", isWasActionTimeReset},
            {"lastActionTime", lastActionTime},
            {"levelTime", levelTime},
            {"levelWordInWrongPosition", WordListToJson(levelWordInWrongPosition)},
            {"levelWordsInputTime", levelWordsInputTime},
            {"maxMistakeStrike", maxMistakeStrike},
            {"mistakesAmount", mistakesAmount},
            {"levelWords", WordListToJson(levelWords)}};
}

PlayedLevelAnalyst PlayedLevelAnalyst::FromJson(const nlohmann::json& json) {
    PlayedLevelAnalyst analyst;
    analyst.acceptedWordsCount = ReadInt32(json, "acceptedWordsCount");
    analyst.acceptedWordsInputTime = ReadInt32(json, "acceptedWordsInputTime");
    analyst.alreadyFilledAcceptedWords = ReadInt32(json, "alreadyFilledAcceptedWords");
    analyst.currentMistakeStrike = ReadInt32(json, "currentMistakeStrike");
    analyst.gameData = PlayedLevelData::FromJson(ReadObject(json, "gameData"));
    analyst.isWasActionTimeReset = ReadBool(json, "isWasActionTimeReset");
    analyst.lastActionTime = ReadInt64(json, "lastActionTime");
    analyst.levelTime = ReadInt32(json, "levelTime");
    analyst.levelWordInWrongPosition = ReadWordList(json, "levelWordInWrongPosition");
    analyst.levelWordsInputTime = ReadInt32(json, "levelWordsInputTime");
    analyst.maxMistakeStrike = ReadInt32(json, "maxMistakeStrike");
    analyst.mistakesAmount = ReadInt32(json, "mistakesAmount");
    analyst.levelWords = ReadWordList(json, "levelWords");
    return analyst;
}

}  // namespace glyphora
