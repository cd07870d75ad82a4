/*
 * Lets the player pick a language and applies it only on request. Select just changes
 * selectedLanguage and the marks; Apply compares that choice with the current language, and on a
 * difference switches, hides the popup and raises warmStartRequested, in that order. The marks,
 * the subscriptions and AVAILABLE_LANGUAGE_CODES share one index, which Build sets up and
 * UpdateMarks relies on.
 */
#include "ui/popups/LanguageSettingsDialog.h"

#include <algorithm>

#include "engine/localization/Localization.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<LanguageSettingsDialog>& LastShown() {
    static Ref<LanguageSettingsDialog> instance;
    return instance;
}

// Gives the fallback code while there is no Localization object, so the popup can still open with
// a selection.
std::string CurrentLanguage() {
    const Localization* localization = Localization::Instance();
    return localization != nullptr ? localization->CurrentLanguageCode()
                                   : std::string(FALLBACK_LANGUAGE_CODE);
}

}  // namespace

LanguageSettingsDialog* LanguageSettingsDialog::Show() {
    LanguageSettingsDialog* dialog = ShowInternal<LanguageSettingsDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Read afresh on each showing, which discards a choice that was selected earlier but not
    // applied.
    dialog->selectedLanguage = CurrentLanguage();
    dialog->UpdateMarks();
    return dialog;
}

LanguageSettingsDialog* LanguageSettingsDialog::Instance() {
    return LastShown().Get();
}

void LanguageSettingsDialog::Select(std::string_view code) {
    // An unknown code would match no entry, leaving every mark hidden, and Apply would pass it on
    // as the new language.
    if (std::find(AVAILABLE_LANGUAGE_CODES.begin(), AVAILABLE_LANGUAGE_CODES.end(), code) ==
        AVAILABLE_LANGUAGE_CODES.end()) {
        return;
    }
    selectedLanguage = std::string(code);
    UpdateMarks();
}

void LanguageSettingsDialog::UpdateMarks() {
    for (size_t i = 0; i < marks.size(); ++i) {
        marks[i]->SetActive(AVAILABLE_LANGUAGE_CODES[i] == selectedLanguage);
    }
}

void LanguageSettingsDialog::Apply() {
    Localization* localization = Localization::Instance();
    // With no Localization there is nothing to switch, and with the same language nothing to
    // reload, so neither case raises the warm start.
    if (localization == nullptr || selectedLanguage == localization->CurrentLanguageCode()) {
        HideInternal();
        return;
    }
    // Subscribers get the code by reference after the popup has been hidden, so it lives in a
    // local and not in the dialog's own field.
    const std::string chosen = selectedLanguage;
    localization->SetCurrentLanguage(chosen);
    // Gone before the loading scene opens, so it never shows over the warm start.
    if (PopupManager* popups = DialogHost::Popups()) {
        popups->Hide(POPUP_NAME, true);
    }
    warmStartRequested.Raise(chosen);
}

void LanguageSettingsDialog::Build(Node& instance) {
    constexpr float ROW_HEIGHT = 54.0f;
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    layout.Title(Translate("Titles/Language"));
    // Added before the loop because each row stores its mark and its subscription in it.
    LanguageSettingsDialog& dialog = instance.AddBehaviour<LanguageSettingsDialog>();
    for (size_t i = 0; i < AVAILABLE_LANGUAGE_CODES.size(); ++i) {
        const std::string_view code = AVAILABLE_LANGUAGE_CODES[i];
        Node& row = layout.Row("Language", ROW_HEIGHT);
        // The skip is s minus m, so with 16 for m and 8 for s it would be -8, drawing the next row
        // closer.
        layout.Skip(-style.spacing.m + style.spacing.s);
        AddFill(row, style.palette.surfaceSunken, style.radii.tile);
        Label& name =
            AddText(PinnedNode(row, "Name", {0, 0.5f}, {20, 0}, {300, ROW_HEIGHT}),
                    Translate("Language name/" + std::string(code)), style.type.body, style.palette.text);
        name.options.horizontal = HorizontalAlign::Left;
        Node& ring = PinnedNode(row, "Ring", {1, 0.5f}, {-14, 0}, {30, 30});
        // The ring and the mark take no presses, which leaves them to the row's button beneath.
        AddFill(ring, style.palette.surface, 15).raycastTarget = false;
        Node& mark = PinnedNode(ring, "Mark", {0.5f, 0.5f}, {}, {20, 20});
        AddFill(mark, style.palette.accent, 10).raycastTarget = false;
        dialog.marks[i] = &mark;
        // The code is captured by value, since the loop variable is gone by the time of a press;
        // the characters it views belong to the constant list.
        dialog.languageClicked[i] =
            row.AddBehaviour<Button>().onClick.Subscribe([&dialog, code] { dialog.Select(code); });
    }
    layout.Skip(style.spacing.m);
    const auto [close, apply] = layout.ButtonPair("Close", Translate("Buttons/Close"), false, "Apply",
                                                  Translate("Buttons/Apply"), true);
    dialog.applyClicked = apply->onClick.Subscribe([&dialog] { dialog.Apply(); });
    dialog.closeClicked = close->onClick.Subscribe([&dialog] { dialog.Close(); });
    layout.Fit();
}

}  // namespace glyphora
