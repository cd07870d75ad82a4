#pragma once

#include "data/records/PlayedLevelData.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace glyphora {

/// The stored form of all played-level records: one object whose single member `_playedLevelDataArray`
/// holds the records in order. This is the text under the preference key "playedLevelData".
struct PlayedLevelDataCollection {
    static constexpr std::string_view ARRAY_KEY = "_playedLevelDataArray";

    PlayedLevelDataCollection() = default;
    explicit PlayedLevelDataCollection(std::vector<PlayedLevelData> records)
        : _playedLevelDataArray(std::move(records)) {}

    /// A new list of the records, in stored order.
    std::vector<PlayedLevelData> collection() const { return _playedLevelDataArray; }

    /// Throws std::invalid_argument only for a word holding a lone surrogate.
    nlohmann::json ToJson() const;
    /// Throws JsonFormatError (core/model/JsonFields.h) when the value is not an object with the array,
    /// or a record in it is not a record.
    static PlayedLevelDataCollection FromJson(const nlohmann::json& json);

    std::vector<PlayedLevelData> _playedLevelDataArray;
};

}  // namespace glyphora
