#include "core/words/WordFileParsing.h"

#include "core/words/WordSet.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace glyphora {
namespace {

bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r';
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Decimal 32-bit integer with an optional sign; nothing when the text is not exactly that or overflows.
std::optional<int32_t> ParseInt32(std::u16string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate in 64 bits; the limit check after every digit keeps it far from overflowing.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : static_cast<int64_t>(std::numeric_limits<int32_t>::max());
    int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::u16string_view> WordFileParsing::LineReader::Next() {
    const auto start = std::find_if_not(rest.begin(), rest.end(), IsLineBreak);
    if (start == rest.end()) {
        rest = {};
        return std::nullopt;
    }
    const auto end = std::find_if(start, rest.end(), IsLineBreak);
    const std::u16string_view line(start, end);
    rest = std::u16string_view(end, rest.end());
    return line;
}

size_t WordFileParsing::LineReader::MaxLinesLeft() const {
    // Every line but the last ends in a line break. Summed as numbers, the loop vectorises.
    size_t breaks = 0;
    for (const char16_t c : rest) {
        breaks += static_cast<size_t>(c == u'\n') + static_cast<size_t>(c == u'\r');
    }
    return breaks + 1;
}

std::vector<std::u16string_view> WordFileParsing::SplitLines(std::u16string_view text) {
    LineReader reader(text);
    std::vector<std::u16string_view> lines;
    lines.reserve(reader.MaxLinesLeft());
    while (const auto line = reader.Next()) {
        lines.push_back(*line);
    }
    return lines;
}

std::pair<std::u16string_view, int32_t> WordFileParsing::SplitFrequencyLine(std::u16string_view line) {
    const size_t tab = line.find(u'\t');
    if (tab == std::u16string_view::npos) {
        return {line, 0};
    }
    return {line.substr(0, tab), ParseInt32(TrimBlanks(line.substr(tab + 1))).value_or(0)};
}

WordFrequency WordFileParsing::ParseFrequencyLine(std::u16string_view line) {
    const auto [word, frequency] = SplitFrequencyLine(line);
    return {std::u16string(word), frequency};
}

std::vector<WordFrequency> WordFileParsing::ParseFrequencies(std::u16string_view text) {
    const auto lines = SplitLines(text);
    std::vector<WordFrequency> records;
    records.reserve(lines.size());
    for (const std::u16string_view line : lines) {
        records.push_back(ParseFrequencyLine(line));
    }
    return records;
}

std::vector<std::u16string> WordFileParsing::ParseGameWords(std::u16string_view text) {
    const std::vector<std::u16string_view> lines = SplitLines(text);
    std::vector<std::u16string> words;
    words.reserve(lines.size());
    WordSet seen;
    seen.Reserve(lines.size(), text.size());
    for (const std::u16string_view line : lines) {
        size_t end = 0;
        while (end < line.size() && !IsBlank(line[end])) {
            ++end;
        }
        const std::u16string_view word = line.substr(0, end);
        if (word.size() >= MIN_GAME_WORD_LENGHT && seen.Insert(word)) {
            words.emplace_back(word);
        }
    }
    return words;
}

}  // namespace glyphora
