/*
 * Shows a pause popup and leaves for the main screen only after the popup has finished hiding.
 * Both buttons just hide it; Exit first sets a flag that OnHidden reads once the hiding is over.
 */
#include "game/screen/PauseDialog.h"

#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screen/GameNavigation.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<PauseDialog>& LastShown() {
    static Ref<PauseDialog> instance;
    return instance;
}

}  // namespace

PauseDialog* PauseDialog::Show(std::string_view title, std::string_view message) {
    PauseDialog* dialog = ShowInternal<PauseDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Each showing starts without a choice, so closing with Continue cannot act on an earlier
    // Exit.
    dialog->exitChosen = false;
    if (!title.empty()) {
        dialog->title->text = std::string(title);
    }
    if (!message.empty()) {
        dialog->message->text = std::string(message);
    }
    // Subscribed at each showing; the assignment replaces the subscription held from the one
    // before.
    dialog->hidden = dialog->GetPopup()->finishedHiding.Subscribe([dialog] { dialog->OnHidden(); });
    return dialog;
}

PauseDialog* PauseDialog::Instance() {
    return LastShown().Get();
}

void PauseDialog::OnExitClick() {
    // The flag has to be set before hiding starts, because OnHidden decides by it.
    exitChosen = true;
    HideInternal();
}

void PauseDialog::OnHidden() {
    if (exitChosen) {
        exitChosen = false;
        GameNavigation::ShowMain();
    }
}

void PauseDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    Label& title = layout.Title(Translate("Pause dialog title"));
    Label& message = layout.Message(Translate("Pause dialog message"), 60);
    layout.Skip(8);
    Button& resume = layout.WideButton("Continue", Translate("Buttons/Continue"), true);
    Button& exit = layout.WideButton("Exit", Translate("Buttons/Exit"), false);
    layout.Fit();
    // The behaviour is added after the layout, then receives the labels that Show writes to
    // without a null check.
    PauseDialog& dialog = instance.AddBehaviour<PauseDialog>();
    dialog.title = &title;
    dialog.message = &message;
    dialog.continueClicked = resume.onClick.Subscribe([&dialog] { dialog.OnContinueClick(); });
    dialog.exitClicked = exit.onClick.Subscribe([&dialog] { dialog.OnExitClick(); });
}

}  // namespace glyphora
