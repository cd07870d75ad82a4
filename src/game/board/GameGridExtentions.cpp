/*
 * Converts a list of cells into text, letters or positions. All three functions skip the same
 * cells, so their results line up with each other, though not always with the input: three cells
 * whose middle one has no letter give two entries. The pointers must not be null.
 */
#include "game/board/GameGridExtentions.h"

#include "game/board/GameCellBase.h"

namespace glyphora {

std::u16string ToText(const std::vector<GameCellBase*>& cells) {
    std::u16string text;
    text.reserve(cells.size());
    for (const GameCellBase* cell : cells) {
        if (const auto& letter = cell->GetLetter()) {
            text.push_back(letter->Char());
        }
    }
    return text;
}

std::vector<Letter> ToLettersList(const std::vector<GameCellBase*>& cells) {
    std::vector<Letter> letters;
    letters.reserve(cells.size());
    for (const GameCellBase* cell : cells) {
        if (const auto& letter = cell->GetLetter()) {
            letters.push_back(*letter);
        }
    }
    return letters;
}

std::vector<LetterPosition> ToLetterPositionsList(const std::vector<GameCellBase*>& cells) {
    std::vector<LetterPosition> positions;
    positions.reserve(cells.size());
    for (const GameCellBase* cell : cells) {
        if (const auto& letter = cell->GetLetter()) {
            positions.push_back(letter->Position());
        }
    }
    return positions;
}

}  // namespace glyphora
