#pragma once

#include "core/model/LetterPosition.h"
#include "core/model/LevelData.h"

#include <nlohmann/json_fwd.hpp>

namespace glyphora {

// The JSON forms of the level model, as a level in progress is saved:
//   position {x, y}
//   word     {word, letters: [{_char: UTF-16 code unit as a number, position}]}
//   level    {gridDimen, words, packWord, analytic: the collector's persisted fields, or null}
// Words are UTF-8 strings. Writers throw std::invalid_argument only for a word holding a lone surrogate.

nlohmann::json PositionToJson(const LetterPosition& position);
nlohmann::json LevelWordToJson(const LevelWord& word);
nlohmann::json LevelDataToJson(const LevelData& level);

/// Throws JsonFormatError for a missing or mistyped field.
LetterPosition PositionFromJson(const nlohmann::json& json);

/// Throws JsonFormatError unless the text is a whole, playable level: gridDimen at least 1; each word's
/// letters as many as its code units, each carrying its word's code unit; every cell of the board covered
/// by exactly one letter. A refused text creates nothing, not even the collector.
LevelData LevelDataFromJson(const nlohmann::json& json);

}  // namespace glyphora
