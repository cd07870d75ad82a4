#pragma once

#include <string>
#include <string_view>

namespace glyphora {

/// `text` in capitals by the rules of the language `languageCode` (one of the game's codes, "ru",
/// "pt-BR"...; an unknown code uses the root rules). The result may be longer than `text` (German ß
/// becomes "SS"). Text ICU cannot map is returned as it stands.
std::u16string ToUpperCase(std::u16string_view text, std::string_view languageCode);

}  // namespace glyphora
