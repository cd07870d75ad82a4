/*
 * Asks a yes-or-no question whose texts and actions come from the caller. Build creates empty
 * labels and wires the buttons; Show fills the labels, stores both actions and remembers the
 * instance for Instance. Yes and No mirror each other: take the own action, drop the other, call,
 * then hide.
 */
#include "ui/popups/ConfirmDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<ConfirmDialog>& LastShown() {
    static Ref<ConfirmDialog> instance;
    return instance;
}

}  // namespace

ConfirmDialog* ConfirmDialog::Show(std::string title, std::string message,
                                   std::function<void()> positiveAction,
                                   std::function<void()> negativeAction) {
    ConfirmDialog* dialog = ShowInternal<ConfirmDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // The label pointers are set in Build, which therefore has to run before this.
    dialog->title->text = std::move(title);
    dialog->message->text = std::move(message);
    dialog->positiveAction = std::move(positiveAction);
    dialog->negativeAction = std::move(negativeAction);
    return dialog;
}

ConfirmDialog* ConfirmDialog::Instance() {
    return LastShown().Get();
}

void ConfirmDialog::Yes() {
    // Taken first: the action may show this popup again with new actions.
    const std::function<void()> action = std::move(positiveAction);
    // Cleared ahead of the call, so that a negative action stored by a new Show inside the call is
    // kept.
    negativeAction = {};
    if (action) {
        action();
    }
    HideInternal();
}

void ConfirmDialog::No() {
    const std::function<void()> action = std::move(negativeAction);
    positiveAction = {};
    // Show's negative action defaults to an empty function; No then skips the call and only hides
    // the popup.
    if (action) {
        action();
    }
    HideInternal();
}

void ConfirmDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    Label& title = layout.Title("");
    Label& message = layout.Message("", 110);
    layout.Skip(8);
    const auto [no, yes] =
        layout.ButtonPair("No", Translate("Buttons/No"), false, "Yes", Translate("Buttons/Yes"), true);
    ConfirmDialog& dialog = instance.AddBehaviour<ConfirmDialog>();
    dialog.title = &title;
    dialog.message = &message;
    dialog.yesClicked = yes->onClick.Subscribe([&dialog] { dialog.Yes(); });
    dialog.noClicked = no->onClick.Subscribe([&dialog] { dialog.No(); });
    layout.Fit();
}

}  // namespace glyphora
