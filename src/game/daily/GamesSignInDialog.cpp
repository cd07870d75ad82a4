/*
 * Asks the sign-in question in a popup and passes the reply to a stored callback. Ask shows the
 * popup and parks the callback in `pending`; both buttons and the back key end in Answer, which
 * takes it out, hides the popup and calls it. An empty `pending` therefore means that no question
 * is open.
 */
#include "game/daily/GamesSignInDialog.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<GamesSignInDialog>& LastShown() {
    static Ref<GamesSignInDialog> instance;
    return instance;
}

}  // namespace

void GamesSignInDialog::Ask(std::function<void(bool accepted)> answer) {
    GamesSignInDialog* dialog = ShowInternal<GamesSignInDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        // The callback has not been moved yet on this path, so it can still be called.
        answer(false);
        return;
    }
    LastShown() = *dialog;
    // A question still open from an earlier showing is answered no: only the newest one waits.
    if (auto earlier = std::exchange(dialog->pending, std::move(answer))) {
        earlier(false);
    }
}

GamesSignInDialog* GamesSignInDialog::Instance() {
    return LastShown().Get();
}

void GamesSignInDialog::Answer(bool accepted) {
    // Emptied before anything else runs, so a second press finds nothing to answer and returns
    // below.
    std::function<void(bool)> answer = std::exchange(pending, nullptr);
    if (!answer) {
        return;
    }
    // Hidden before the callback runs: a callback that asks again would otherwise have its new
    // question hidden straight away.
    HideInternal();
    answer(accepted);
}

void GamesSignInDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    layout.Title(Translate("Titles/Games account"));
    // A round emblem with a trophy's colours tells what the account is for.
    Node& emblemRow = layout.Row("Emblem", 72);
    Node& emblem = PinnedNode(emblemRow, "Badge", {0.5f, 0.5f}, {}, {72, 72});
    // A radius of 36 on a 72-unit square makes a full circle.
    Image& face = AddFill(emblem, style.palette.coin, 36);
    face.edgeColor = style.palette.coinDeep;
    face.edgeDepth = 5;
    AddText(FillingNode(emblem, "Rank"), "1", Font{FontWeight::ExtraBold, 34}, style.palette.text);
    layout.Message(Translate("Messages/Games account"), 80);
    layout.Skip(4);
    auto [cancel, signIn] = layout.ButtonPair("Cancel", Translate("Buttons/Cancel"), false, "SignIn",
                                              Translate("Buttons/Sign in"), true);
    GamesSignInDialog& dialog = instance.AddBehaviour<GamesSignInDialog>();
    dialog.cancelClicked = cancel->onClick.Subscribe([&dialog] { dialog.Cancel(); });
    dialog.acceptClicked = signIn->onClick.Subscribe([&dialog] { dialog.Accept(); });
    layout.Fit();
}

}  // namespace glyphora
