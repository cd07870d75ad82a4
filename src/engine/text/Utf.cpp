#include "engine/text/Utf.h"

#include <unicode/ustring.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace glyphora {

std::u16string ToUtf16(std::string_view utf8) {
    if (utf8.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::invalid_argument("text too long");
    }
    std::u16string result(utf8.size(), u'\0');  // UTF-16 never needs more units than UTF-8 has bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(result.data(), static_cast<int32_t>(result.size()), &length, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) {
        throw std::invalid_argument("malformed UTF-8 text");
    }
    result.resize(static_cast<size_t>(length));
    return result;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string result;
    AppendUtf8(result, utf16);
    return result;
}

void AppendUtf8(std::string& out, std::u16string_view utf16) {
    // By hand rather than through ICU: the words are a few letters each, where a library call per word
    // costs more than the conversion.
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDFFF) {
            const bool paired =
                code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
            if (!paired) {
                throw std::invalid_argument("malformed UTF-16 text");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00u);
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            const char bytes[] = {static_cast<char>(0xC0 | (code >> 6)),
                                  static_cast<char>(0x80 | (code & 0x3F))};
            out.append(bytes, 2);
        } else if (code < 0x10000) {
            const char bytes[] = {static_cast<char>(0xE0 | (code >> 12)),
                                  static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                                  static_cast<char>(0x80 | (code & 0x3F))};
            out.append(bytes, 3);
        } else {
            const char bytes[] = {
                static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
            out.append(bytes, 4);
        }
    }
}

}  // namespace glyphora
