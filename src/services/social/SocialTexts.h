#pragma once

#include <string>
#include <string_view>

#include "engine/localization/Localization.h"

namespace glyphora {

/// The translation of `term` with its placeholders filled, or the term as written while no localization
/// is installed (tools, early start), so a share or mail button never fails for want of texts.
template <typename... Args>
std::string TranslatedTerm(std::string_view term, const Args&... arguments) {
    const Localization* localization = Localization::Instance();
    return localization != nullptr ? localization->FormatTerm(term, arguments...) : std::string(term);
}

}  // namespace glyphora
