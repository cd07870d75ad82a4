/*
 * Puts the given texts into a title and a body label, then has the surrounding canvas laid out
 * again one frame later. Build creates both labels and stores them on the behaviour, and Show
 * depends on that because it writes through the two pointers. OK only hides the popup.
 */
#include "ui/main/SimpleSecretDialog.h"

#include <utility>

#include "engine/node/Node.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "ui/main/MainScreenLook.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<SimpleSecretDialog>& LastShown() {
    static Ref<SimpleSecretDialog> instance;
    return instance;
}

}  // namespace

SimpleSecretDialog* SimpleSecretDialog::Show(std::string title, std::string message) {
    SimpleSecretDialog* dialog = ShowInternal<SimpleSecretDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    dialog->title->text = std::move(title);
    dialog->message->text = std::move(message);
    // Started after both texts are set, so the later rebuild works with the new ones.
    dialog->StartRoutine(dialog->RebuildLayoutNextFrame());
    return dialog;
}

SimpleSecretDialog* SimpleSecretDialog::Instance() {
    return LastShown().Get();
}

Routine SimpleSecretDialog::RebuildLayoutNextFrame() {
    co_await NextFrame();
    // Climbs from this node towards the root and stops at the nearest Canvas, which may sit on the
    // node itself. If none is found, the loop ends without a rebuild.
    for (Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
        if (Canvas* canvas = node->GetBehaviour<Canvas>()) {
            canvas->RebuildLayout();
            break;
        }
    }
}

void SimpleSecretDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    AddEyebrow(layout, Translate("Titles/Fact"));
    Label& title = FactTitle(layout, 76);
    Label& message =
        AddText(layout.Row("Message", 250), "", MainScreenLook::FACT_BODY, style.palette.textMuted, true);
    message.options.horizontal = HorizontalAlign::Left;
    message.options.vertical = VerticalAlign::Top;
    // The row is 250 high whatever the text, so a long description is drawn smaller to fit, but
    // not below size 12.
    message.autoSize = true;
    message.minFontSize = 12.0f;
    layout.Skip(4);
    Button& ok = layout.WideButton("OK", Translate("Buttons/OK"), true);
    layout.Fit();
    SimpleSecretDialog& dialog = instance.AddBehaviour<SimpleSecretDialog>();
    dialog.title = &title;
    dialog.message = &message;
    dialog.okClicked = ok.onClick.Subscribe([&dialog] { dialog.Ok(); });
}

}  // namespace glyphora
