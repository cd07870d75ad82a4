#pragma once

#include "core/words/WordFrequency.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {

/// The text formats of the shipped word files, after unscrambling and UTF-8 decoding. Words are kept
/// exactly as written: no case folding, trimming or normalisation. All functions are pure.
class WordFileParsing {
public:
    /// Game words shorter than this many UTF-16 code units are dropped.
    static constexpr size_t MIN_GAME_WORD_LENGHT = 3;

    /// The non-empty lines of a text one at a time, for a pass that needs no list of them; the same
    /// lines as SplitLines. The views point into the text and stay valid as long as it does. Over
    /// UTF-8 bytes (`char`) it finds the same lines as over the decoded text: the separators are ASCII,
    /// and no byte of a longer sequence is.
    template <typename Char>
    class BasicLineReader {
    public:
        using View = std::basic_string_view<Char>;
        explicit BasicLineReader(View text) : rest(text) {}
        /// The next line, or nothing after the last.
        std::optional<View> Next();
        /// At least the number of lines still to come (for reserving; one pass over the text).
        size_t MaxLinesLeft() const;

    private:
        View rest;
    };
    using LineReader = BasicLineReader<char16_t>;

    /// The non-empty lines of `text`; any run of LF and CR characters separates two lines. The views
    /// point into `text` and stay valid as long as it does.
    static std::vector<std::u16string_view> SplitLines(std::u16string_view text);

    /// "word<TAB>frequency": the text before the first tab is the word, the text after it a 32-bit
    /// decimal integer with optional sign and blanks around it; anything else (including overflow)
    /// gives frequency 0. A line without a tab is all word, frequency 0.
    static WordFrequency ParseFrequencyLine(std::u16string_view line);
    /// The same split without copying: the word as a view into `line`, and the frequency.
    static std::pair<std::u16string_view, int32_t> SplitFrequencyLine(std::u16string_view line);

    /// Every line of a frequency file in file order, repeats included.
    static std::vector<WordFrequency> ParseFrequencies(std::u16string_view text);

    /// The words of a frequency file's UTF-8 bytes, a batch at a time and without copying: the words
    /// ParseFrequencies finds in the decoded text, in the same order, as views into the text. The
    /// numbers are skipped unread.
    class FrequencyWordReader {
    public:
        explicit FrequencyWordReader(std::string_view text) : text(text) {}
        /// Fills `words` from the front with the next lines' words and returns how many; fewer than
        /// words.size() only at the end of the text, 0 after it.
        size_t Next(std::span<std::string_view> words);

    private:
        static constexpr size_t CHUNK = 64;

        // The first control byte (below 14) at or after `from`, or the end of the text, read from a
        // mask of one bit a byte over the text's 64-byte chunk.
        size_t NextControlByte(size_t from);
        void LoadChunk(size_t index);

        std::string_view text;
        size_t at = 0;
        size_t chunk = SIZE_MAX;
        uint64_t controls = 0;
    };

    /// The words of a game-word file in file order: the text before the first blank (space or tab) of
    /// each line, without words shorter than MIN_GAME_WORD_LENGHT and without repeats (the first
    /// occurrence keeps its place).
    static std::vector<std::u16string> ParseGameWords(std::u16string_view text);
    /// The same words from well-formed UTF-8 (the blanks are ASCII): only the words are decoded.
    /// Throws std::invalid_argument at a malformed word.
    static std::vector<std::u16string> ParseGameWords(std::string_view text);
};

}  // namespace glyphora
