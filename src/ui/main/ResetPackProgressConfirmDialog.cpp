/*
 * Asks a yes-or-no question with fixed texts, holds the caller's two actions while it waits and
 * runs the one that matches the pressed button. Build makes the look and wires the buttons; Show
 * then stores the actions on the instance and remembers it for Instance. An answer takes its own
 * action out and drops the other before calling anything, and hides the popup last.
 */
#include "ui/main/ResetPackProgressConfirmDialog.h"

#include <utility>

#include "engine/ui/Button.h"
#include "ui/main/MainScreenLook.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<ResetPackProgressConfirmDialog>& LastShown() {
    static Ref<ResetPackProgressConfirmDialog> instance;
    return instance;
}

}  // namespace

ResetPackProgressConfirmDialog* ResetPackProgressConfirmDialog::Show(std::function<void()> positiveAction,
                                                                     std::function<void()> negativeAction) {
    ResetPackProgressConfirmDialog* dialog = ShowInternal<ResetPackProgressConfirmDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Both actions are overwritten on each showing, so one left over from a showing that was
    // merely closed cannot run later.
    dialog->positiveAction = std::move(positiveAction);
    dialog->negativeAction = std::move(negativeAction);
    return dialog;
}

ResetPackProgressConfirmDialog* ResetPackProgressConfirmDialog::Instance() {
    return LastShown().Get();
}

void ResetPackProgressConfirmDialog::Yes() {
    // Taken first: the action may show this popup again with new actions.
    const std::function<void()> action = std::move(positiveAction);
    // Dropped before the call, not after it: otherwise an action set by a new Show inside the call
    // would be wiped.
    negativeAction = {};
    if (action) {
        action();
    }
    HideInternal();
}

void ResetPackProgressConfirmDialog::No() {
    const std::function<void()> action = std::move(negativeAction);
    positiveAction = {};
    if (action) {
        action();
    }
    HideInternal();
}

void ResetPackProgressConfirmDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    layout.Title(Translate("Titles/Reset pack"));
    layout.Message(Translate("Messages/Reset pack"), 84);
    layout.Skip(8);
    const auto [no, yes] =
        layout.ButtonPair("No", Translate("Buttons/No"), false, "Yes", Translate("Buttons/Reset"), true);
    layout.Fit();
    Button& close = AddCloseButton(layout);
    ResetPackProgressConfirmDialog& dialog = instance.AddBehaviour<ResetPackProgressConfirmDialog>();
    // The handlers refer to the behaviour itself, and the subscriptions are kept in that same
    // object.
    dialog.yesClicked = yes->onClick.Subscribe([&dialog] { dialog.Yes(); });
    dialog.noClicked = no->onClick.Subscribe([&dialog] { dialog.No(); });
    dialog.closeClicked = close.onClick.Subscribe([&dialog] { dialog.Close(); });
}

}  // namespace glyphora
