#pragma once

#include <array>
#include <string>

#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/localization/LanguageCodes.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Node;

/// The language choice: the five languages by name, each press moving the selection mark; Apply
/// switches to the selected language (or only closes when it is already current), Close leaves
/// everything as it was.
class LanguageSettingsDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "LanguageSettingsPopup";
    static constexpr std::string_view LOADING_SCENE = "LoadingScene";

    /// Raised with the new language code once Apply has switched the language and this popup has
    /// hidden itself. The loading sequence subscribes and opens LOADING_SCENE in place of everything
    /// open, as a warm start that reloads what depends on the language.
    static inline Event<const std::string&> warmStartRequested;

    /// Shows the popup with the current language selected; null when it is not registered.
    static LanguageSettingsDialog* Show();
    /// The object of the last showing; null before the first.
    static LanguageSettingsDialog* Instance();
    static void Build(Node& instance);

    /// The selection marks, in the order of AVAILABLE_LANGUAGE_CODES.
    std::array<Node*, AVAILABLE_LANGUAGE_CODES.size()> marks{};
    const std::string& SelectedLanguage() const { return selectedLanguage; }

    /// Moves the selection to `code` (one of AVAILABLE_LANGUAGE_CODES; anything else is ignored).
    void Select(std::string_view code);
    void Apply();
    void Close() { HideInternal(); }

private:
    void UpdateMarks();

    std::string selectedLanguage;
    std::array<Subscription, AVAILABLE_LANGUAGE_CODES.size()> languageClicked;
    Subscription applyClicked;
    Subscription closeClicked;
};

}  // namespace glyphora
