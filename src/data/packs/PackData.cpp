/*
 * Builds a PackData from one JSON entry of the catalogue, forgiving about how values are written
 * but strict about what would make the pack unusable. The Read helpers accept numbers given as
 * text and fall back to empty, zero or the regular type, while Parse throws std::invalid_argument
 * for an entry that is no object, an id with a reserved character or a word that is too short.
 */
#include "data/packs/PackData.h"

#include "data/common/DecimalText.h"
#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace glyphora {

namespace {

bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::u16string Trim(std::u16string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::u16string(text);
}

/// A string member as it stands, any other present value as its JSON text; absent or null: empty.
std::string ReadText(const nlohmann::ordered_json& entry, const char* key) {
    // Searching with find leaves an absent key an ordinary case, as operator[] on a const object
    // requires the key to exist.
    const auto member = entry.find(key);
    if (member == entry.end() || member->is_null()) {
        return {};
    }
    return member->is_string() ? member->get<std::string>() : member->dump();
}

/// A number, or a text holding one, truncated to 32 bits; std::nullopt for anything else.
std::optional<int32_t> ReadWholeNumber(const nlohmann::ordered_json& value) {
    double number = 0.0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        // get_ref gives a reference into the JSON value, so the view stays valid; a string copied
        // out here would be gone by the next line.
        const std::string_view text = TrimAsciiBlanks(value.get_ref<const std::string&>());
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // The range is checked before the cast, because casting a double that does not fit is
    // undefined. The bounds are open by one since the cast drops the fraction: 2147483647.5 passes
    // and becomes 2147483647. The finite check is needed as from_chars also reads "inf" and "nan".
    if (!std::isfinite(number) || number <= std::numeric_limits<int32_t>::min() - 1.0 ||
        number >= std::numeric_limits<int32_t>::max() + 1.0) {
        return std::nullopt;
    }
    return static_cast<int32_t>(number);
}

PackType ReadType(const nlohmann::ordered_json& entry) {
    const auto member = entry.find("type");
    if (member == entry.end()) {
        return PackType::Regular;
    }
    if (member->is_number_integer()) {
        // Only the integer 1 selects the time challenge; a number written as 1.0 is a float to the
        // JSON library and falls through to Regular.
        return *member == 1 ? PackType::TimeChallenge : PackType::Regular;
    }
    if (!member->is_string()) {
        return PackType::Regular;
    }
    // A copy, since it is lowered in place: " TimeChallenge " becomes "timechallenge" and matches.
    std::string name(TrimAsciiBlanks(member->get_ref<const std::string&>()));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "timechallenge" || name == "1" ? PackType::TimeChallenge : PackType::Regular;
}

std::vector<std::u16string> ReadWords(const nlohmann::ordered_json& entry) {
    std::vector<std::u16string> words;
    const auto member = entry.find("words");
    if (member == entry.end()) {
        return words;
    }
    // The catalogue's text form: quotes go, commas split, empty pieces go, then each piece is trimmed
    // (a blank piece therefore becomes an empty word, which the length check refuses).
    std::string text = member->dump();
    std::erase(text, '"');
    std::size_t start = 0;
    while (start <= text.size()) {
        // Taking the minimum turns "not found" into the end of the text, so the last piece needs
        // no special case. For "cat,,dog" the starts are 0, 4 and 5: "cat" is taken, the empty
        // piece at 4 is skipped, "dog" ends at 8, and start 9 ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            words.push_back(Trim(ToUtf16(std::string_view(text).substr(start, comma - start))));
        }
        start = comma + 1;
    }
    return words;
}

}  // namespace

PackData PackData::Parse(const nlohmann::ordered_json& entry, std::string_view lang) {
    if (!entry.is_object()) {
        throw std::invalid_argument("Pack entry is not a JSON object, lang: " + std::string(lang));
    }
    PackData pack;
    pack.Id = ReadText(entry, "id");
    if (pack.Id.find_first_of("|$") != std::string::npos) {
        throw std::invalid_argument("Pack id must not hold '|' or '$'. pack id: " + pack.Id +
                                    " lang: " + std::string(lang));
    }
    pack.Title = ReadText(entry, "fact");
    pack.Description = ReadText(entry, "description");
    pack.Type = ReadType(entry);
    // An absent, unreadable or out-of-range amount counts as 0 and does not refuse the pack.
    const auto levels = entry.find("levelsamount");
    pack.LevelsAmount = levels == entry.end() ? 0 : ReadWholeNumber(*levels).value_or(0);
    pack.Words = ReadWords(entry);
    for (const std::u16string& word : pack.Words) {
        // The length is in UTF-16 code units, so a character outside the basic plane counts as
        // two. One short word refuses the whole pack, whereas an entry without words passes with
        // an empty list.
        if (word.size() < static_cast<std::size_t>(MINIMUM_WORD_LENGHT)) {
            throw std::invalid_argument(
                "Pack word MUST be not null and more then " + std::to_string(MINIMUM_WORD_LENGHT) +
                " chars. word: >" + ToUtf8(word) + "< pack id: " + pack.Id + " lang: " + std::string(lang));
        }
    }
    return pack;
}

}  // namespace glyphora
