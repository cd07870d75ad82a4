#include "config/ConfigValueText.h"

#include <array>
#include <charconv>

#include "data/common/DecimalText.h"

namespace glyphora {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

bool IsOneOf(std::string_view text, const std::array<std::string_view, 6>& words) {
    for (std::string_view word : words) {
        if (EqualsIgnoringCase(text, word)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<float> ParseInvariantFloat(std::string_view text) {
    text = TrimAsciiBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign; a number starts with a digit or a point.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int64_t> ParseInt64Lenient(std::string_view text) {
    text = TrimAsciiBlanks(text);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return ParseInt64(text);
}

std::optional<bool> ParseConfigBool(std::string_view text) {
    static constexpr std::array<std::string_view, 6> TRUE_WORDS{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 6> FALSE_WORDS{"0", "false", "f", "no", "n", "off"};
    if (IsOneOf(text, TRUE_WORDS)) {
        return true;
    }
    if (text.empty() || IsOneOf(text, FALSE_WORDS)) {
        return false;
    }
    return std::nullopt;
}

std::string InvariantText(float value) {
    // Fixed notation, as the server writes reals ("0.0005", not "5e-04"); 64 characters hold any float
    // written so, the longest being the smallest subnormal.
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), written.ptr);
}

}  // namespace glyphora
