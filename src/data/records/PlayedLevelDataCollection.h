#pragma once

#include "data/records/PlayedLevelData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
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

    /// The stored text of `records`: exactly the compact JSON text of the collection object with each
    /// record as PlayedLevelData::ToJson (members in name order), written straight into one string
    /// because a long-time player's thousands of records are rewritten after every new one. A float that
    /// is not finite is written as null. Throws std::invalid_argument for a word holding a lone surrogate
    /// or a text that is not UTF-8.
    static std::string ToJsonText(const std::vector<PlayedLevelData>& records);

    /// ToJsonText for records that change a few at a time (a new record at the end, or one replaced): the
    /// text of the previous Write is kept, the replaced records' texts are spliced in and new ones
    /// appended, so a save after a level writes one record instead of thousands.
    class TextWriter {
    public:
        /// ToJsonText(records), where the records at the indices in `replaced` (any order, repeats
        /// allowed) are the only ones of the previous Write that may differ, and those past its count
        /// are new. Fewer records than before rewrite all. The text stays valid until the next Write.
        /// Throws as ToJsonText; the next Write then rewrites every record.
        std::string_view Write(const std::vector<PlayedLevelData>& records, std::vector<size_t> replaced);

    private:
        std::string text;                ///< the opening, the records of the last Write, then "]}"
        std::vector<size_t> recordEnds;  ///< where each record's text ends in `text`
    };

    /// Throws JsonFormatError (core/model/JsonFields.h) when the value is not an object with the array,
    /// or a record in it is not a record.
    static PlayedLevelDataCollection FromJson(const nlohmann::json& json);

    std::vector<PlayedLevelData> _playedLevelDataArray;
};

}  // namespace glyphora
