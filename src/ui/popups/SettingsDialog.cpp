/*
 * Connects two volume sliders, a language row and two buttons to the services behind them. Show
 * loads the present values into the controls; from then on slider changes go straight out through
 * the subscriptions made in Build, so OK has nothing to save and just closes. The five language
 * icons are tied by index to AVAILABLE_LANGUAGE_CODES in Build, Icons and ShowCurrentLanguage
 * alike.
 */
#include "ui/popups/SettingsDialog.h"

#include "config/RCManager.h"
#include "data/player/DataManager.h"
#include "engine/localization/Localization.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "services/audio/AudioMixerHelper.h"
#include "services/social/ShareManager.h"
#include "ui/popups/LanguageSettingsDialog.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<SettingsDialog>& LastShown() {
    static Ref<SettingsDialog> instance;
    return instance;
}

}  // namespace

SettingsDialog* SettingsDialog::Show() {
    SettingsDialog* dialog = ShowInternal<SettingsDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Set without notifying, since a notification would run the musicChanged handler and write the
    // value just read back to DataManager.
    dialog->musicSlider->SetValueWithoutNotify(DataManager::MusicVolume());
    // Without a mixer the effects slider keeps the position it had.
    if (const AudioMixerHelper* mixer = AudioMixerHelper::Instance()) {
        dialog->sfxSlider->SetValueWithoutNotify(mixer->GetSFXVolume());
    }
    dialog->ShowCurrentLanguage();
    return dialog;
}

SettingsDialog* SettingsDialog::Instance() {
    return LastShown().Get();
}

std::string SettingsDialog::ShortLanguageName(const std::string& displayName) {
    // With neither character present find_first_of gives npos and substr returns the whole name;
    // "Portuguese, Brazil" becomes "Portuguese".
    return displayName.substr(0, displayName.find_first_of(",-"));
}

std::array<Node*, 5> SettingsDialog::Icons() const {
    return {RussianIcon, EnglishIcon, GermanIcon, IndonesianIcon, PortugueseIcon};
}

void SettingsDialog::ShowCurrentLanguage() {
    const Localization* localization = Localization::Instance();
    const std::string current =
        localization != nullptr ? localization->CurrentLanguageCode() : std::string(FALLBACK_LANGUAGE_CODE);
    const std::array<Node*, 5> icons = Icons();
    for (size_t i = 0; i < icons.size(); ++i) {
        // When no code matches, all five icons are hidden and the name stands alone.
        icons[i]->SetActive(AVAILABLE_LANGUAGE_CODES[i] == current);
    }
    // Without a Localization there is no display name, so the label shows the fallback code
    // itself, cut by the same rule.
    LanguageLabel->text =
        ShortLanguageName(localization != nullptr ? localization->LanguageDisplayName(current) : current);
}

void SettingsDialog::OpenLanguages() {
    LanguageSettingsDialog::Show();
}

void SettingsDialog::OpenPrivacyPolicy() {
    ShareManager::OpenURL(RCManager::GetString(PRIVACY_LINK_KEY));
}

void SettingsDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const Palette& palette = layout.Style().palette;
    layout.Title(Translate("Titles/Settings"));
    Slider& music = layout.SliderRow("Music", Translate("Settings/Music"));
    Slider& sfx = layout.SliderRow("Sounds", Translate("Settings/Sounds"));
    layout.Skip(4);

    // The language row: its caption at the left, a chip with the current language's icon and name at the
    // right; the whole row opens the language popup.
    Node& row = layout.Row("Language", 60);
    AddFill(row, palette.surfaceSunken, layout.Style().radii.tile);
    Label& caption = AddText(PinnedNode(row, "Caption", {0, 0.5f}, {16, 0}, {150, 40}),
                             Translate("Settings/Language"), layout.Style().type.body, palette.text);
    caption.options.horizontal = HorizontalAlign::Left;
    Node& chip = PinnedNode(row, "Chip", {1, 0.5f}, {-10, 0}, {220, 42});
    // Neither the chip's fill nor those of its icons take touches, so a press there can reach the
    // button on the row.
    AddFill(chip, palette.surface, 21).raycastTarget = false;
    std::array<Node*, 5> icons{};
    for (size_t i = 0; i < icons.size(); ++i) {
        // The icons lie on one another at the left of the chip, from 5 to 39 units, and
        // ShowCurrentLanguage activates the matching one. The name starts at 48, clear of them.
        Node& icon = PinnedNode(chip, "Icon", {0, 0.5f}, {5, 0}, {34, 34});
        AddFill(icon, palette.wordColors[i], 17).raycastTarget = false;
        std::string code(AVAILABLE_LANGUAGE_CODES[i].substr(0, 2));
        for (char& letter : code) {
            // Plain ASCII arithmetic, independent of the locale: 'e' - 'a' + 'A' is 'E', and
            // characters outside a to z stay as they are.
            letter = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
        }
        AddText(FillingNode(icon, "Code"), code, Font{FontWeight::ExtraBold, 14}, palette.textOnColor);
        icons[i] = &icon;
    }
    Label& name = AddText(PinnedNode(chip, "Name", {0, 0.5f}, {48, 0}, {160, 42}), "",
                          Font{FontWeight::Bold, 18}, palette.text);
    name.options.horizontal = HorizontalAlign::Left;
    Button& language = row.AddBehaviour<Button>();

    layout.Skip(4);
    Button& privacy = layout.WideButton("Privacy", Translate("Buttons/Privacy policy"), false);
    Button& ok = layout.WideButton("OK", Translate("Buttons/OK"), true);

    SettingsDialog& dialog = instance.AddBehaviour<SettingsDialog>();
    dialog.musicSlider = &music;
    dialog.sfxSlider = &sfx;
    // The order must follow AVAILABLE_LANGUAGE_CODES, in which the icons were built; a swapped
    // pair would show the wrong icon.
    dialog.RussianIcon = icons[0];
    dialog.EnglishIcon = icons[1];
    dialog.GermanIcon = icons[2];
    dialog.IndonesianIcon = icons[3];
    dialog.PortugueseIcon = icons[4];
    dialog.LanguageLabel = &name;
    dialog.musicChanged =
        music.onValueChanged.Subscribe([](float value) { DataManager::SetMusicVolume(value); });
    dialog.sfxChanged = sfx.onValueChanged.Subscribe([](float value) {
        // The mixer is looked up at the time of the change, so a slider moved while there is none
        // leaves the volume alone.
        if (AudioMixerHelper* mixer = AudioMixerHelper::Instance()) {
            mixer->SetSFXVolume(value);
        }
    });
    dialog.languageClicked = language.onClick.Subscribe([&dialog] { dialog.OpenLanguages(); });
    dialog.privacyClicked = privacy.onClick.Subscribe([&dialog] { dialog.OpenPrivacyPolicy(); });
    dialog.okClicked = ok.onClick.Subscribe([&dialog] { dialog.Ok(); });
    layout.Fit();
}

}  // namespace glyphora
