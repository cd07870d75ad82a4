#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/localization/TermFormat.h"

namespace glyphora {

class PopupManager;
class ViewRegistry;

/// Where the game's dialogs find the popup and view framework. The composition root installs both once
/// the popup layer exists; the popup manager is held by Ref (null once its layer is gone), the view
/// registry must outlive its installation (Reset drops it). Main thread only.
class DialogHost {
public:
    static void Install(PopupManager& popups, ViewRegistry* views);
    static void Reset();
    /// Null before Install or once the popup layer is destroyed.
    static PopupManager* Popups();
    /// Null before Install or when none was handed in.
    static ViewRegistry* Views();
};

/// The translation of `term` in the current language; the term itself while no localization service
/// is installed (tools and tests without tables).
std::string Translate(std::string_view term);
/// The translation of `term` with its placeholders filled by the arguments (FillPlaceholders).
template <typename First, typename... Rest>
std::string Translate(std::string_view term, const First& first, const Rest&... rest) {
    const std::array<std::string, 1 + sizeof...(Rest)> texts = {FormatArgument(first),
                                                                FormatArgument(rest)...};
    return FillPlaceholders(Translate(term), texts);
}

}  // namespace glyphora
