#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/LetterPosition.h"

namespace glyphora {

/// A board as the autoplayer reads it: its side and the letter of each cell a trace may cross (none
/// for a found cell).
struct BoardLetters {
    int32_t dimension = 0;
    std::function<std::optional<char16_t>(int32_t x, int32_t y)> letterAt;
};

/// A chain of cells, each a row or column neighbour of the one before and used once, and its text.
struct BoardPath {
    std::vector<LetterPosition> cells;
    std::u16string text;
};

/// The first chain of `minLength` … `maxLength` free cells, in board order, whose text `accept` takes;
/// none when the board holds no such chain.
std::optional<BoardPath> FindBoardPath(const BoardLetters& board, int32_t minLength, int32_t maxLength,
                                       const std::function<bool(const std::u16string&)>& accept);

}  // namespace glyphora
