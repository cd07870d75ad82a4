#include "core/words/WordFileParsing.h"

#include "core/words/WordSet.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <array>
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

bool IsSeparator(char c) {
    return c == '\t' || IsLineBreak(c);
}

// One bit for each of the 8 bytes of `block` below 14 (tab, line feed, carriage return and the rarer
// control bytes), lowest byte first. Exact: a byte's low seven bits plus 0x72 reach its high bit
// exactly from 14 on without carrying into the next byte, and bytes from 0x80 on are left out.
uint64_t ControlBits(uint64_t block) {
    constexpr uint64_t LOW_BITS = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;
    const uint64_t flagged = ~(((block & LOW_BITS) + 0x7272727272727272ull) | block) & HIGH_BITS;
    // The multiplication gathers the eight flags into the top byte, each at its byte's index.
    return ((flagged >> 7) * 0x0102040810204080ull) >> 56;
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
    // Every line but the last ends in a line break. Counted in a byte over runs of 255 characters
    // (one break each at most), the loop vectorises.
    constexpr size_t RUN = 255;
    size_t breaks = 0;
    for (size_t start = 0; start < rest.size(); start += RUN) {
        uint8_t inRun = 0;
        for (const Char c : rest.substr(start, RUN)) {
            inRun = static_cast<uint8_t>(inRun + (c == '\n') + (c == '\r'));
        }
        breaks += inRun;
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

void WordFileParsing::FrequencyWordReader::LoadChunk(size_t index) {
    chunk = index;
    const size_t start = index * CHUNK;
    const char* bytes = text.data() + start;
    std::array<char, CHUNK> padded;
    if (text.size() - start < CHUNK) {
        // The last, short chunk is padded with blanks, which are no control bytes.
        padded.fill(' ');
        std::memcpy(padded.data(), bytes, text.size() - start);
        bytes = padded.data();
    }
    controls = 0;
    for (size_t block = 0; block < CHUNK / 8; ++block) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + 8 * block, sizeof word);
        controls |= ControlBits(word) << (8 * block);
    }
}

size_t WordFileParsing::FrequencyWordReader::NextControlByte(size_t from) {
    if (from >= text.size()) {
        return text.size();
    }
    if (from / CHUNK != chunk) {
        LoadChunk(from / CHUNK);
    }
    uint64_t ahead = controls & (~uint64_t{0} << (from % CHUNK));
    while (ahead == 0) {
        if ((chunk + 1) * CHUNK >= text.size()) {
            return text.size();
        }
        LoadChunk(chunk + 1);
        ahead = controls;
    }
    return chunk * CHUNK + static_cast<size_t>(std::countr_zero(ahead));
}

size_t WordFileParsing::FrequencyWordReader::Next(std::span<std::string_view> words) {
    size_t found = 0;
    while (found < words.size() && at < text.size()) {
        if (IsLineBreak(text[at])) {
            ++at;
            continue;
        }
        // The word ends at the first tab or line break, the line at the first line break after it;
        // the other control bytes belong to the word or the number.
        size_t wordEnd = NextControlByte(at);
        while (wordEnd < text.size() && !IsSeparator(text[wordEnd])) {
            wordEnd = NextControlByte(wordEnd + 1);
        }
        words[found++] = text.substr(at, wordEnd - at);
        at = wordEnd;
        if (at < text.size() && text[at] == '\t') {
            do {
                at = NextControlByte(at + 1);
            } while (at < text.size() && !IsLineBreak(text[at]));
        }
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
