/*
 * Saves a level in progress as JSON and restores it. Restoring goes from text to parsed value to
 * FromJson, which reads the level before the hints because their cells are checked against its
 * dimension. A refusal from a nested reader ends here as a logged warning and std::nullopt.
 */
#include "core/model/LevelState.h"

#include "core/model/JsonFields.h"
#include "core/model/LevelJson.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace glyphora {

nlohmann::json LevelState::ToJson() const {
    nlohmann::json hinted = nlohmann::json::array();
    for (const LetterPosition& position : hintedPositions) {
        hinted.push_back(PositionToJson(position));
    }
    return {{"levelData", LevelDataToJson(levelData)},
            {"levelWords", WordListToJson(levelWords)},
            {"accidentallyAppearedWords", WordListToJson(accidentallyAppearedWords)},
            {"hintedPositions", std::move(hinted)}};
}

std::string LevelState::ToJsonText() const {
    return ToJson().dump();
}

std::optional<LevelState> LevelState::FromJson(const nlohmann::json& json) {
    // Only JsonFormatError is caught, so a reader added to this block has to report bad input with
    // that type.
    try {
        LevelData level = LevelDataFromJson(ReadObject(json, "levelData"));
        std::vector<LetterPosition> hinted;
        for (const nlohmann::json& item : ReadArray(json, "hintedPositions")) {
            const LetterPosition position = PositionFromJson(item);
            if (position.X() < 0 || position.X() >= level.GridDimen() || position.Y() < 0 ||
                position.Y() >= level.GridDimen()) {
                throw JsonFormatError("field 'hintedPositions' lies outside the board");
            }
            hinted.push_back(position);
        }
        // Neither word list is compared with the level's words; valid strings are enough.
        std::vector<std::u16string> found = ReadWordList(json, "levelWords");
        return LevelState(std::move(level), std::move(found), std::move(hinted),
                          ReadWordList(json, "accidentallyAppearedWords"));
    } catch (const JsonFormatError& error) {
        Log::Warning(std::string("Saved level state refused: ") + error.what());
        return std::nullopt;
    }
}

std::optional<LevelState> LevelState::FromJsonText(std::string_view text) {
    // With exceptions off, the parser returns a discarded value for malformed text.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        // Empty text fails to parse as well, but gives std::nullopt without a warning.
        if (!text.empty()) {
            Log::Warning("Saved level state refused: not JSON");
        }
        return std::nullopt;
    }
    return FromJson(json);
}

}  // namespace glyphora
