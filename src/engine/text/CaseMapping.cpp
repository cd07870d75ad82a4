#include "engine/text/CaseMapping.h"

#include <unicode/ustring.h>

#include <limits>

namespace glyphora {

std::u16string ToUpperCase(std::u16string_view text, std::string_view languageCode) {
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3)) {
        return std::u16string(text);
    }
    // ICU names locales with underscores ("pt_BR").
    std::string locale(languageCode);
    for (char& c : locale) {
        if (c == '-') {
            c = '_';
        }
    }
    // Upper-casing grows a text at most threefold (a ligature becomes three capitals).
    std::u16string result(text.size() * 3, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strToUpper(result.data(), static_cast<int32_t>(result.size()), text.data(),
                                        static_cast<int32_t>(text.size()), locale.c_str(), &status);
    if (U_FAILURE(status)) {
        return std::u16string(text);
    }
    result.resize(static_cast<std::size_t>(length));
    return result;
}

}  // namespace glyphora
