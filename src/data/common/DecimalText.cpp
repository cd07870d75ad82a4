/*
 * Turns text into integers strictly: ParseWhole accepts a text only when all of it is one number
 * that fits the type, and the lenient parser merely strips blanks and a plus sign before calling
 * it.
 */
#include "data/common/DecimalText.h"

#include <charconv>

namespace glyphora {

namespace {

template <typename Integer>
std::optional<Integer> ParseWhole(std::string_view text) {
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12a", where from_chars stops after 12
    // without an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string_view TrimAsciiBlanks(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

std::optional<int32_t> ParseInt32Lenient(std::string_view text) {
    text = TrimAsciiBlanks(text);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // "+-5" keeps its plus and is therefore refused, instead of being read as -5.
        text.remove_prefix(1);
    }
    return ParseWhole<int32_t>(text);
}

}  // namespace glyphora
