#include "engine/text/UpperCase.h"

#include <unicode/ustring.h>

#include <string>

namespace glyphora {

std::u16string ToUpperCase(std::u16string_view text, std::string_view languageCode) {
    const std::string locale(languageCode);
    const auto* source = reinterpret_cast<const UChar*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    // Capitals may be longer than the text (ß → SS): ask for the size first, then convert.
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = u_strToUpper(nullptr, 0, source, length, locale.c_str(), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return std::u16string(text);
    }
    std::u16string upper(static_cast<std::size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    u_strToUpper(reinterpret_cast<UChar*>(upper.data()), needed, source, length, locale.c_str(), &status);
    return U_FAILURE(status) ? std::u16string(text) : upper;
}

}  // namespace glyphora
