/*
 * Builds a message popup with empty labels and one button, then fills the labels at showing time.
 * Build stores pointers to the labels in the behaviour; Show writes the caller's texts through
 * them and remembers the dialog for Instance.
 */
#include "ui/popups/MessageDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<MessageDialog>& LastShown() {
    static Ref<MessageDialog> instance;
    return instance;
}

}  // namespace

MessageDialog* MessageDialog::Show(std::string title, std::string message) {
    MessageDialog* dialog = ShowInternal<MessageDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    dialog->title->text = std::move(title);
    dialog->message->text = std::move(message);
    return dialog;
}

MessageDialog* MessageDialog::Instance() {
    return LastShown().Get();
}

void MessageDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    // Both texts stay empty here because Show overwrites them; the message row keeps its 110 units
    // whatever the length of the text.
    Label& title = layout.Title("");
    Label& message = layout.Message("", 110);
    layout.Skip(8);
    Button& ok = layout.WideButton("OK", Translate("Buttons/OK"), true);
    MessageDialog& dialog = instance.AddBehaviour<MessageDialog>();
    dialog.title = &title;
    dialog.message = &message;
    dialog.okClicked = ok.onClick.Subscribe([&dialog] { dialog.Ok(); });
    layout.Fit();
}

}  // namespace glyphora
