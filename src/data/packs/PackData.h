#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// Kind of pack; the catalogue names it ("Regular", "TimeChallenge") or gives its number.
enum class PackType : int32_t { Regular = 0, TimeChallenge = 1 };

/// One pack of the catalogue, with the player's progress in it as far as this process knows.
struct PackData {
    /// The shortest pack word accepted (in UTF-16 code units).
    static constexpr int32_t MINIMUM_WORD_LENGHT = 3;

    /// Unique in the catalogue; empty when the catalogue gives none.
    std::string Id;
    /// The pack's fact text (member "fact"); empty when absent.
    std::string Title;
    std::string Description;
    PackType Type = PackType::Regular;
    int32_t LevelsAmount = 0;
    /// Levels finished, which is the index of the level to play next; the stored progress of the pack,
    /// copied at parsing and kept up to date by PacksDataManager's progress writes.
    int32_t CurrentLevel = 0;
    /// Recomputed only by PacksDataManager::InitUnlockedPacks.
    bool IsUnlocked = false;
    /// The pack words in file order.
    std::vector<std::u16string> Words;

    bool IsCompleted() const { return CurrentLevel >= LevelsAmount; }

    /// Reads one pack object of the catalogue (CurrentLevel 0, locked). Members: "id", "fact" and
    /// "description" as text; "type" as a member name of PackType in any letter case or its number, else
    /// Regular; "levelsamount" as a number or numeric text, truncated, else 0; "words" from the value's
    /// JSON text with double quotes removed, split at commas, empty pieces dropped, each piece trimmed.
    /// Throws std::invalid_argument when the entry is not an object, when the id holds a separator of
    /// the stored progress ('|' or '$'), or when a pack word is shorter than MINIMUM_WORD_LENGHT:
    /// "Pack word MUST be not null and more then 3 chars. word: >W< pack id: ID lang: LANG".
    static PackData Parse(const nlohmann::ordered_json& entry, std::string_view lang);
};

}  // namespace glyphora
