#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphora {

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
/// The platform lies below the engine's text conversions, so its backends check what they store here.
bool IsValidUtf8(std::string_view text);

/// Whether `text` holds no ASCII control character (U+0000 to U+001F, U+007F).
bool HasNoControlCharacters(std::string_view text);

/// `byteCount` bytes from the system's random source as lower-case hex (twice as many characters):
/// installation tokens and account ids, which must not be guessable.
std::string RandomHex(std::size_t byteCount);

}  // namespace glyphora
