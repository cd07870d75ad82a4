#pragma once

#include "core/model/LetterPosition.h"

namespace glyphora {

/// One letter laid in one cell: a single UTF-16 code unit exactly as it stands in its word.
class Letter {
public:
    Letter(char16_t c, LetterPosition p) : _char(c), position(p) {}

    char16_t Char() const { return _char; }
    const LetterPosition& Position() const { return position; }

private:
    char16_t _char;
    LetterPosition position;
};

}  // namespace glyphora
