#include "engine/text/Utf.h"

#include <unicode/ustring.h>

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
    if (utf16.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 3)) {
        throw std::invalid_argument("text too long");
    }
    std::string result(utf16.size() * 3, '\0');  // one UTF-16 unit becomes at most three bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(result.data(), static_cast<int32_t>(result.size()), &length, utf16.data(),
                static_cast<int32_t>(utf16.size()), &status);
    if (U_FAILURE(status)) {
        throw std::invalid_argument("malformed UTF-16 text");
    }
    result.resize(static_cast<size_t>(length));
    return result;
}

}  // namespace glyphora
