#pragma once

#include <string>
#include <string_view>

namespace glyphora {

/// The one place where UTF-8 (keys, files, logs) meets UTF-16 (words). Both throw
/// std::invalid_argument on malformed input, so a bad byte never turns into a silent replacement letter.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
/// ToUtf8 onto the end of `out`, for writers that build one long text from many words. On malformed
/// input `out` may hold part of the word when the exception leaves.
void AppendUtf8(std::string& out, std::u16string_view utf16);

/// Whether ToUtf16 accepts the text: well-formed UTF-8, without overlong forms, surrogates or code
/// points past U+10FFFF.
bool IsUtf8(std::string_view utf8);
/// ToUtf16 into `out`, which has room for utf8.size() units (never more are needed), for loaders that
/// place many words in one buffer; returns the number of units written. Throws std::invalid_argument
/// on malformed input, when `out` may hold part of the text.
size_t DecodeUtf8(std::string_view utf8, char16_t* out);

}  // namespace glyphora
