#pragma once

#include <string>
#include <vector>

#include "core/model/Letter.h"
#include "core/model/LetterPosition.h"

namespace glyphora {

class GameCellBase;

/// A traced selection read as the level model reads words. Cells without a letter are skipped.

/// The cells' characters in order.
std::u16string ToText(const std::vector<GameCellBase*>& cells);
/// Each cell's letter (character and cell), in order.
std::vector<Letter> ToLettersList(const std::vector<GameCellBase*>& cells);
/// Each cell's position, in order.
std::vector<LetterPosition> ToLetterPositionsList(const std::vector<GameCellBase*>& cells);

}  // namespace glyphora
