/*
 * Turns a progress record into one line of stored text and back, with a bar between the fields.
 */
#include "data/packs/PackProgress.h"

#include "data/common/DecimalText.h"

#include <vector>

namespace glyphora {

namespace {

constexpr char FIELD_SEPARATOR = '|';

}  // namespace

std::string PackProgress::ToString() const {
    return Id + FIELD_SEPARATOR + std::to_string(PackNumber) + FIELD_SEPARATOR + std::to_string(LevelNumber);
}

std::optional<PackProgress> PackProgress::Parse(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t bar = text.find(FIELD_SEPARATOR);
        parts.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos) {
            break;
        }
        text.remove_prefix(bar + 1);
    }
    // Parts after the third are ignored, so "animals|2|15|x" still reads as 15 levels, while
    // "animals|2" yields no record.
    if (parts.size() < 3) {
        return std::nullopt;
    }
    return PackProgress{std::string(parts[0]), ParseInt32Lenient(parts[1]).value_or(0),
                        ParseInt32Lenient(parts[2]).value_or(0)};
}

}  // namespace glyphora
