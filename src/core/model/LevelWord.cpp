/*
 * Binds the code units of a word to board cells and compares the result with other lists of
 * letters. IsSamePositionsSet looks at cells regardless of order, while LettersEquals needs the
 * same characters and cells in the same order. The pointer overloads answer false for null and
 * pass the rest to the reference overloads.
 */
#include "core/model/LevelWord.h"

#include "core/model/PositionEqualityComparer.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace glyphora {
namespace {

// Half of a surrogate pair has no UTF-8 form of its own; the log shows its code instead.
std::string LetterText(char16_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
        static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
        std::string code = "U+";
        // Takes four bits at a time from the top: 0xD83D yields D, 8, 3, D, so the text is U+D83D.
        for (int shift = 12; shift >= 0; shift -= 4) {
            code += HEX_DIGITS[(c >> shift) & 0xF];
        }
        return code;
    }
    return ToUtf8(std::u16string_view(&c, 1));
}

}  // namespace

LevelWord::LevelWord(std::u16string word, std::span<const LetterPosition> positions) : word(std::move(word)) {
    // The parameter has been moved from, so the length must come from the member.
    if (positions.size() != this->word.size()) {
        // Built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string here.
        std::string message = "word: >";
        message += ToUtf8(this->word);
        message += "< positions.Count: ";
        message += std::to_string(positions.size());
        throw std::invalid_argument(message);
    }
    letters.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        letters.emplace_back(this->word[i], positions[i]);
    }
}

bool LevelWord::IsSamePositionsSet(const std::vector<Letter>& otherLetters) const {
    if (otherLetters.size() != letters.size()) {
        return false;
    }
    // With equal sizes, finding each own cell in the other set is enough as long as this word's
    // cells are distinct. Repeats in the other list collapse in the set: (1,1), (1,1) against a
    // word on (1,1), (1,2) fails because (1,2) is not found.
    const std::unordered_set<Letter, PositionEqualityComparer, PositionEqualityComparer> otherCells(
        otherLetters.begin(), otherLetters.end());
    return std::ranges::all_of(letters, [&](const Letter& letter) { return otherCells.contains(letter); });
}

bool LevelWord::IsSamePositionsSet(const std::vector<Letter>* otherLetters) const {
    return otherLetters != nullptr && IsSamePositionsSet(*otherLetters);
}

bool LevelWord::LettersEquals(const std::vector<Letter>& otherLetters) const {
    // Two empty lists do not match here, whereas IsSamePositionsSet accepts them.
    if (letters.empty() || otherLetters.size() != letters.size()) {
        return false;
    }
    return std::ranges::equal(letters, otherLetters, [](const Letter& a, const Letter& b) {
        return a.Char() == b.Char() && PositionEqualityComparer::Equals(a, b);
    });
}

bool LevelWord::LettersEquals(const std::vector<Letter>* otherLetters) const {
    return otherLetters != nullptr && LettersEquals(*otherLetters);
}

std::string LevelWord::ToString() const {
    std::string text = ToUtf8(word) + " ";
    for (size_t i = 0; i < letters.size(); ++i) {
        const Letter& letter = letters[i];
        if (i > 0) {
            text += ", ";
        }
        text += LetterText(letter.Char());
        text += '(';
        text += std::to_string(letter.Position().X());
        text += ',';
        text += std::to_string(letter.Position().Y());
        text += ')';
    }
    return text;
}

}  // namespace glyphora
