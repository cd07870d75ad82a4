/*
 * Copies the pattern character by character, swapping in an argument when a whole placeholder with
 * a known index is found.
 */
#include "engine/localization/TermFormat.h"

namespace glyphora {
namespace {

// More digits than any argument list can need; keeps the index inside size_t.
constexpr size_t MAX_INDEX_DIGITS = 6;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string FillPlaceholders(std::string_view pattern, std::span<const std::string> arguments) {
    std::string text;
    text.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t end = i + 1;
            size_t index = 0;
            // Stops after six digits: in "{0000001}" the scan ends on the seventh digit, not on
            // '}', so the text stays as written. In "{12}" the index grows from 1 to 12.
            while (end < pattern.size() && IsDigit(pattern[end]) && end - i <= MAX_INDEX_DIGITS) {
                index = index * 10 + static_cast<size_t>(pattern[end] - '0');
                ++end;
            }
            const bool placeholder = end > i + 1 && end < pattern.size() && pattern[end] == '}';
            if (placeholder && index < arguments.size()) {
                text += arguments[index];
                i = end + 1;
                continue;
            }
        }
        text += pattern[i];
        ++i;
    }
    return text;
}

}  // namespace glyphora
