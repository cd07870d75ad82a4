#pragma once

#include "core/words/WordFrequency.h"

#include <cstdint>
#include <optional>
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
    /// lines as SplitLines. The views point into the text and stay valid as long as it does.
    class LineReader {
    public:
        explicit LineReader(std::u16string_view text) : rest(text) {}
        /// The next line, or nothing after the last.
        std::optional<std::u16string_view> Next();
        /// At least the number of lines still to come (for reserving; one pass over the text).
        size_t MaxLinesLeft() const;

    private:
        std::u16string_view rest;
    };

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

    /// The words of a game-word file in file order: the text before the first blank (space or tab) of
    /// each line, without words shorter than MIN_GAME_WORD_LENGHT and without repeats (the first
    /// occurrence keeps its place).
    static std::vector<std::u16string> ParseGameWords(std::u16string_view text);
};

}  // namespace glyphora
