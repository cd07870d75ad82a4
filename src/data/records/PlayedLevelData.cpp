#include "data/records/PlayedLevelData.h"

#include "core/model/JsonFields.h"

#include <nlohmann/json.hpp>

namespace glyphora {

std::string PlayedLevelData::GetLocalLevelId(std::string_view packId, int32_t levelNumber) {
    return std::string(packId) + "_" + std::to_string(levelNumber);
}

std::string PlayedLevelData::LocalLevelId() const {
    return GetLocalLevelId(packId, levelNumber);
}

nlohmann::json PlayedLevelData::ToJson() const {
    return {{"globalLevel", globalLevel},
            {"levelDescriptor", levelDescriptor},
            {"levelManagerId", levelManagerId},
            {"levelNumber", levelNumber},
            {"packId", packId},
            {"packWord", packWord},
            {"tries", tries},
            {"gameId", gameId},
            {"acceptedWordsInputTime", acceptedWordsInputTime},
            {"acceptedWordsCount", acceptedWordsCount},
            {"avgWordLength", avgWordLength},
            {"levelTime", levelTime},
            {"maxMistakeStrike", maxMistakeStrike},
            {"alreadyFilledAcceptedWords", alreadyFilledAcceptedWords},
            {"levelWordsInputTime", levelWordsInputTime},
            {"mistakesAmount", mistakesAmount},
            {"wordCount", wordCount},
            {"isWasActionTimeReset", isWasActionTimeReset},
            {"levelWords", WordListToJson(levelWords)}};
}

PlayedLevelData PlayedLevelData::FromJson(const nlohmann::json& json) {
    PlayedLevelData data;
    data.globalLevel = ReadInt32(json, "globalLevel");
    data.levelDescriptor = ReadObject(json, "levelDescriptor").get<LevelDescriptor>();
    data.levelManagerId = ReadText(json, "levelManagerId");
    data.levelNumber = ReadInt32(json, "levelNumber");
    data.packId = ReadText(json, "packId");
    data.packWord = ReadText(json, "packWord");
    data.tries = ReadInt32(json, "tries");
    data.gameId = ReadText(json, "gameId");
    data.acceptedWordsInputTime = ReadInt32(json, "acceptedWordsInputTime");
    data.acceptedWordsCount = ReadInt32(json, "acceptedWordsCount");
    data.avgWordLength = ReadFloat(json, "avgWordLength");
    data.levelTime = ReadInt32(json, "levelTime");
    data.maxMistakeStrike = ReadInt32(json, "maxMistakeStrike");
    data.alreadyFilledAcceptedWords = ReadInt32(json, "alreadyFilledAcceptedWords");
    data.levelWordsInputTime = ReadInt32(json, "levelWordsInputTime");
    data.mistakesAmount = ReadInt32(json, "mistakesAmount");
    data.wordCount = ReadInt32(json, "wordCount");
    data.isWasActionTimeReset = ReadBool(json, "isWasActionTimeReset");
    data.levelWords = ReadWordList(json, "levelWords");
    return data;
}

}  // namespace glyphora
