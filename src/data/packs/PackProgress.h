#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

/// One stored progress record: how many levels of a pack the player has finished.
struct PackProgress {
    std::string Id;
    /// Catalogue index of the pack when the record was made (−1: not in the catalogue). Kept and written
    /// back; nothing decides by it.
    int32_t PackNumber = -1;
    /// Levels finished.
    int32_t LevelNumber = 0;

    /// Id, "|", PackNumber, "|", LevelNumber: "animals|2|15".
    std::string ToString() const;
    /// The record of a text split at '|': part 0 the id, parts 1 and 2 decimal integers (a part that is
    /// not one reads as 0); std::nullopt for fewer than three parts.
    static std::optional<PackProgress> Parse(std::string_view text);

    /// Records are the same when their ids are (ordinal comparison).
    friend bool operator==(const PackProgress& left, const PackProgress& right) {
        return left.Id == right.Id;
    }
};

}  // namespace glyphora
