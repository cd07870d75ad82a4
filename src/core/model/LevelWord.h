#pragma once

#include "core/model/Letter.h"
#include "core/model/LetterPosition.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// One word of a level laid on the board: letter i carries code unit i of the word and its cell.
/// Consecutive letters lie in adjacent cells by construction of the generator; this type does not
/// check it. Immutable after construction.
class LevelWord {
public:
    /// `positions` holds one cell per code unit of `word`, in the word's order. Throws
    /// std::invalid_argument with "word: >" + word + "< positions.Count: " + count when the count differs.
    LevelWord(std::u16string word, std::span<const LetterPosition> positions);

    const std::u16string& Word() const { return word; }
    const std::vector<Letter>& Letters() const { return letters; }

    /// True when `otherLetters` occupy exactly this word's cells, in any order and with any characters:
    /// the board accepts a traced level word only on its own cells. A null list is never the same.
    bool IsSamePositionsSet(const std::vector<Letter>& otherLetters) const;
    bool IsSamePositionsSet(const std::vector<Letter>* otherLetters) const;

    /// True when both lists are non-empty and agree index by index in character and cell: the board
    /// recognises a repeated wrong attempt on the very same cells. A null list is never equal.
    bool LettersEquals(const std::vector<Letter>& otherLetters) const;
    bool LettersEquals(const std::vector<Letter>* otherLetters) const;

    /// Ordinal (code-unit) comparison of the texts.
    bool WordEquals(const LevelWord& other) const { return word == other.word; }
    bool WordEquals(std::u16string_view other) const { return word == other; }

    /// For logs: the word, a blank, and its letters as "к(2,3)" joined by ", ".
    std::string ToString() const;

private:
    std::u16string word;
    std::vector<Letter> letters;
};

}  // namespace glyphora
