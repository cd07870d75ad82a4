#include "core/words/WordFileParsing.h"

#include "core/words/WordSet.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

namespace glyphora {
namespace {

template <typename Char>
bool IsLineBreak(Char c) {
    return c == '\n' || c == '\r';
}

template <typename Char>
bool IsBlank(Char c) {
    return c == ' ' || c == '\t';
}

template <typename Char>
std::basic_string_view<Char> TrimBlanks(std::basic_string_view<Char> text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Decimal 32-bit integer with an optional sign; nothing when the text is not exactly that or overflows.
template <typename Char>
std::optional<int32_t> ParseInt32(std::basic_string_view<Char> text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate in 64 bits; the limit check after every digit keeps it far from overflowing.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : static_cast<int64_t>(std::numeric_limits<int32_t>::max());
    int64_t value = 0;
    for (const Char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

template <typename Char>
std::pair<std::basic_string_view<Char>, int32_t> SplitAtTab(std::basic_string_view<Char> line) {
    const size_t tab = line.find('\t');
    if (tab == std::basic_string_view<Char>::npos) {
        return {line, 0};
    }
    return {line.substr(0, tab), ParseInt32(TrimBlanks(line.substr(tab + 1))).value_or(0)};
}

// The first byte at or after `from` below 14 (tab, line feed, carriage return and the rarer control
// bytes), or the end. Eight bytes at a time: a byte below 14 borrows in the subtraction, and the lowest
// flagged byte is always a true one, since a borrow only runs upwards.
size_t FindControlByte(std::string_view text, size_t from) {
    constexpr uint64_t ONES = 0x0101010101010101ull;
    constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;
    for (; from + 8 <= text.size(); from += 8) {
        uint64_t block = 0;
        std::memcpy(&block, text.data() + from, sizeof block);
        const uint64_t flagged = (block - ONES * 14) & ~block & HIGH_BITS;
        if (flagged != 0) {
            return from + static_cast<size_t>(std::countr_zero(flagged)) / 8;
        }
    }
    while (from < text.size() && static_cast<unsigned char>(text[from]) >= 14) {
        ++from;
    }
    return from;
}

// The end of a frequency line's word (its tab or line break) and of its number (the line break),
// from `from` on: the control bytes that are neither are skipped.
size_t FindWordEnd(std::string_view text, size_t from) {
    for (;; ++from) {
        from = FindControlByte(text, from);
        if (from == text.size() || text[from] == '\t' || IsLineBreak(text[from])) {
            return from;
        }
    }
}

size_t FindLineEnd(std::string_view text, size_t from) {
    for (;; ++from) {
        from = FindControlByte(text, from);
        if (from == text.size() || IsLineBreak(text[from])) {
            return from;
        }
    }
}

// The game words of a text whose first tokens `decode` turns into words.
template <typename Char, typename Decode>
std::vector<std::u16string> GameWordsOf(std::basic_string_view<Char> text, Decode decode) {
    WordFileParsing::BasicLineReader<Char> lines(text);
    const size_t mostLines = lines.MaxLinesLeft();
    std::vector<std::u16string> words;
    words.reserve(mostLines);
    WordSet seen;
    seen.Reserve(mostLines, text.size());
    while (const auto line = lines.Next()) {
        size_t end = 0;
        while (end < line->size() && !IsBlank((*line)[end])) {
            ++end;
        }
        std::u16string word = decode(line->substr(0, end));
        if (word.size() >= WordFileParsing::MIN_GAME_WORD_LENGHT && seen.Insert(word)) {
            words.push_back(std::move(word));
        }
    }
    return words;
}

}  // namespace

template <typename Char>
auto WordFileParsing::BasicLineReader<Char>::Next() -> std::optional<View> {
    const auto start = std::find_if_not(rest.begin(), rest.end(), IsLineBreak<Char>);
    if (start == rest.end()) {
        rest = {};
        return std::nullopt;
    }
    const auto end = std::find_if(start, rest.end(), IsLineBreak<Char>);
    const View line(start, end);
    rest = View(end, rest.end());
    return line;
}

template <typename Char>
size_t WordFileParsing::BasicLineReader<Char>::MaxLinesLeft() const {
    // Every line but the last ends in a line break. Summed as numbers, the loop vectorises.
    size_t breaks = 0;
    for (const Char c : rest) {
        breaks += static_cast<size_t>(c == '\n') + static_cast<size_t>(c == '\r');
    }
    return breaks + 1;
}

template class WordFileParsing::BasicLineReader<char>;
template class WordFileParsing::BasicLineReader<char16_t>;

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
    return SplitAtTab(line);
}

std::pair<std::string_view, int32_t> WordFileParsing::SplitFrequencyLine(std::string_view line) {
    return SplitAtTab(line);
}

size_t WordFileParsing::FrequencyWordReader::Next(std::span<std::string_view> words) {
    size_t found = 0;
    while (found < words.size() && at < text.size()) {
        if (IsLineBreak(text[at])) {
            ++at;
            continue;
        }
        const size_t wordEnd = FindWordEnd(text, at);
        words[found++] = text.substr(at, wordEnd - at);
        at = wordEnd < text.size() && text[wordEnd] == '\t' ? FindLineEnd(text, wordEnd + 1) : wordEnd;
    }
    return found;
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
    return GameWordsOf(text, [](std::u16string_view token) { return std::u16string(token); });
}

std::vector<std::u16string> WordFileParsing::ParseGameWords(std::string_view text) {
    return GameWordsOf(text, [](std::string_view token) {
        std::u16string word(token.size(), u'\0');
        word.resize(DecodeUtf8(token, word.data()));
        return word;
    });
}

}  // namespace glyphora
