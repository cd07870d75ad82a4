#pragma once

#include <string>
#include <string_view>

namespace glyphora {

/// `text` in capitals by the rules of `languageCode` ("ru", "en", "pt-BR", ...), so a language with its
/// own casing (a dotted capital I, a German ß becoming SS) reads right on screen. Malformed UTF-16 (a
/// lone surrogate) comes back unchanged.
std::u16string ToUpperCase(std::u16string_view text, std::string_view languageCode);

}  // namespace glyphora
