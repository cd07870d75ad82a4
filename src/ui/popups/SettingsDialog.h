#pragma once

#include <array>
#include <string>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;
class Slider;

/// The settings popup of the main screen: the music and sound-effect volumes, the current language
/// (its icon and name; the button opens the language popup), the privacy policy, OK.
class SettingsDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "SettingsPopup";
    static constexpr std::string_view PRIVACY_LINK_KEY = "privacy_policy_link";

    /// Shows the popup with the player's volumes and language; null when it is not registered.
    static SettingsDialog* Show();
    /// The object of the last showing; null before the first.
    static SettingsDialog* Instance();
    static void Build(Node& instance);
    /// `displayName` up to its first comma or hyphen, as the language label shows it.
    static std::string ShortLanguageName(const std::string& displayName);

    Slider* musicSlider = nullptr;
    Slider* sfxSlider = nullptr;
    Node* RussianIcon = nullptr;
    Node* EnglishIcon = nullptr;
    Node* GermanIcon = nullptr;
    Node* IndonesianIcon = nullptr;
    Node* PortugueseIcon = nullptr;
    Label* LanguageLabel = nullptr;

    void OpenLanguages();
    void OpenPrivacyPolicy();
    void Ok() { HideInternal(); }

private:
    void ShowCurrentLanguage();
    /// The icons in the order of the language codes.
    std::array<Node*, 5> Icons() const;

    Subscription musicChanged;
    Subscription sfxChanged;
    Subscription languageClicked;
    Subscription privacyClicked;
    Subscription okClicked;
};

}  // namespace glyphora
