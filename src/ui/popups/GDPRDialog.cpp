/*
 * Asks for consent, stores a yes or no through DataManager and reports the outcome to the caller's
 * action. Every outcome goes through Answer, which forgets the action before calling it, so the
 * buttons and the finishedHiding handler can both use it without reporting twice. Build keeps a
 * copy of its translated texts for showings that bring none.
 */
#include "ui/popups/GDPRDialog.h"

#include "data/player/DataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<GDPRDialog>& LastShown() {
    static Ref<GDPRDialog> instance;
    return instance;
}

}  // namespace

GDPRDialog* GDPRDialog::Show(std::string title, std::string message, ConsentAction consentAction) {
    GDPRDialog* dialog = ShowInternal<GDPRDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Writes the built text back instead of leaving the label alone, which could still hold the
    // title of an earlier showing.
    dialog->title->text = title.empty() ? dialog->designTitle : std::move(title);
    dialog->message->text = message.empty() ? dialog->designMessage : std::move(message);
    dialog->consentAction = std::move(consentAction);
    // Any way of closing answers an action still waiting, with no value.
    dialog->hidden = dialog->GetPopup()->finishedHiding.Subscribe([dialog] { dialog->Answer(std::nullopt); });
    return dialog;
}

GDPRDialog* GDPRDialog::Instance() {
    return LastShown().Get();
}

bool GDPRDialog::IsNotVisibleNow() {
    const GDPRDialog* dialog = Instance();
    // A missing dialog counts as not visible, and testing for it first keeps the second call off a
    // null pointer.
    return dialog == nullptr || dialog->IsNotVisible();
}

void GDPRDialog::Agree() {
    // Stored before the answer goes out, so the action already finds the new consent in
    // DataManager.
    DataManager::SetHasGDPRConsent(true);
    Answer(true);
    HideInternal();
}

void GDPRDialog::Disagree() {
    DataManager::SetHasGDPRConsent(false);
    Answer(false);
    HideInternal();
}

void GDPRDialog::Ok() {
    // Reports no value and leaves the stored consent as it was.
    Answer(std::nullopt);
    HideInternal();
}

void GDPRDialog::Answer(std::optional<bool> consent) {
    const ConsentAction action = std::move(consentAction);
    // Emptied before the call: a second Answer during it finds nothing to run, and an action
    // stored by a new Show inside it is not lost.
    consentAction = {};
    if (action) {
        action(consent);
    }
}

void GDPRDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    Label& title = layout.Title(Translate("Titles/Consent"));
    Label& message = layout.Message(Translate("Messages/Consent"), 170);
    const auto [disagree, agree] = layout.ButtonPair("Disagree", Translate("Buttons/Disagree"), false,
                                                     "Agree", Translate("Buttons/Agree"), true);
    Button& ok = layout.WideButton("OK", Translate("Buttons/OK"), false);
    GDPRDialog& dialog = instance.AddBehaviour<GDPRDialog>();
    dialog.title = &title;
    dialog.message = &message;
    // Copied now, while the labels still hold the translated texts; Show may overwrite them later.
    dialog.designTitle = title.text;
    dialog.designMessage = message.text;
    dialog.agreeClicked = agree->onClick.Subscribe([&dialog] { dialog.Agree(); });
    dialog.disagreeClicked = disagree->onClick.Subscribe([&dialog] { dialog.Disagree(); });
    dialog.okClicked = ok.onClick.Subscribe([&dialog] { dialog.Ok(); });
    layout.Fit();
}

}  // namespace glyphora
