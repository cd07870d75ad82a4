#pragma once

#include "data/records/PlayedLevelAnalyst.h"

#include <nlohmann/json.hpp>

namespace glyphora {

/// A saved collector in the form the game writes, every field with a value of its own (Cyrillic and
/// German words included), so a field that is lost, renamed or mangled on the way shows in a test.
inline nlohmann::json BusyAnalystJson() {
    return nlohmann::json::parse(R"({
        "acceptedWordsCount": 7,
        "acceptedWordsInputTime": 41,
        "alreadyFilledAcceptedWords": 2,
        "currentMistakeStrike": 1,
        "gameData": {
            "globalLevel": 17,
            "levelDescriptor": {
                "boardDimen": 5,
                "wordSizeLimits": {"maxWordSize": 7, "minWordSize": 3},
                "difficultyGradation": 4,
                "wordListSeedSalt": -9
            },
            "levelManagerId": "lm2",
            "levelNumber": 4,
            "packId": "пак_ёж",
            "packWord": "ёжик",
            "tries": 3,
            "gameId": "0f1e2d3c4b5a69788796a5b4c3d2e1f0",
            "acceptedWordsInputTime": 12,
            "acceptedWordsCount": 5,
            "avgWordLength": 3.6666667461395264,
            "levelTime": 95,
            "maxMistakeStrike": 4,
            "mistakesAmount": 6,
            "alreadyFilledAcceptedWords": 1,
            "levelWordsInputTime": 8,
            "wordCount": 3,
            "isWasActionTimeReset": true,
            "levelWords": ["кот", "Straße", "öl"]
        },
        "isWasActionTimeReset": true,
        "lastActionTime": 9007199254740993,
        "levelTime": 130,
        "letterBonusesUsed": 2,
        "wordBonusesUsed": 1,
        "levelWordInWrongPosition": ["Straße", "ёж"],
        "levelWordsInputTime": 29,
        "maxMistakeStrike": 5,
        "mistakesAmount": 11,
        "levelWords": ["кот", "Straße", "öl"]
    })");
}

}  // namespace glyphora
