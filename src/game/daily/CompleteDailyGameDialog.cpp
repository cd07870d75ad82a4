/*
 * Shows a solve time in a popup and reports its closing once. Build lays out the popup and wires
 * the OK button; Show brings it up, remembers it for Instance, arms the open flag and fills in the
 * time. Ok, reached from the button and the back key alike, hides the popup and then tells the
 * listeners.
 */
#include "game/daily/CompleteDailyGameDialog.h"

#include <utility>

#include "data/time/TimeUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<CompleteDailyGameDialog>& LastShown() {
    static Ref<CompleteDailyGameDialog> instance;
    return instance;
}

}  // namespace

CompleteDailyGameDialog* CompleteDailyGameDialog::Show(float time) {
    CompleteDailyGameDialog* dialog = ShowInternal<CompleteDailyGameDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    dialog->open = true;
    dialog->message->text = Translate("Complete daily pack message", TimeUtils::ToString(time));
    return dialog;
}

CompleteDailyGameDialog* CompleteDailyGameDialog::Instance() {
    return LastShown().Get();
}

void CompleteDailyGameDialog::Ok() {
    if (!open) {
        return;
    }
    // Cleared before hiding and raising, so a second click, a back press during the hiding or a
    // listener that calls Ok again cannot raise `closed` twice.
    open = false;
    HideInternal();
    closed.Raise();
}

void CompleteDailyGameDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    layout.Title(Translate("Titles/Daily complete"));
    // The time sits on a coin-gold ribbon: the one number this popup is about.
    Node& ribbon = layout.Row("Ribbon", 76);
    Node& plate = PinnedNode(ribbon, "Plate", {0.5f, 0.5f}, {}, {300, 68});
    Image& face = AddFill(plate, style.palette.coin, 34);
    face.edgeColor = style.palette.coinDeep;
    face.edgeDepth = 5;
    Node& text = FillingNode(plate, "Time");
    // The shift is half the plate's edge depth of 5; change the two together.
    text.Transform().anchoredPosition = {0, -2.5f};
    Label& message = AddText(text, "", Font{FontWeight::ExtraBold, 28}, style.palette.text);
    message.autoSize = true;
    layout.Skip(8);
    Button& ok = layout.WideButton("OK", Translate("Buttons/OK"), true);
    CompleteDailyGameDialog& dialog = instance.AddBehaviour<CompleteDailyGameDialog>();
    dialog.message = &message;
    // The dialog keeps the subscription of a handler that refers to it, which ties the two
    // lifetimes together.
    dialog.okClicked = ok.onClick.Subscribe([&dialog] { dialog.Ok(); });
    layout.Fit();
}

}  // namespace glyphora
