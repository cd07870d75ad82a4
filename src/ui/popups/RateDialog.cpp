/*
 * Decides whether to ask for a rating, shows five star buttons and sends the answer to a store
 * review or to a support question. ShowIfNeed guards the private Show, which resets the popup; a
 * star press runs SelectStars, which swaps Later for Rate; Rate then reads the stored star count.
 * Build creates the nodes and connects the clicks to these methods.
 */
#include "ui/popups/RateDialog.h"

#include <string>

#include "data/player/DataManager.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/social/RateHelper.h"
#include "ui/popups/ConfirmDialog.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<RateDialog>& LastShown() {
    static Ref<RateDialog> instance;
    return instance;
}

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

RateDialog* RateDialog::ShowIfNeed() {
    const bool needed = DataManager::NeedShowRateDialog();
    const bool rated = DataManager::UserRatedApp();
    Log::Info(std::string("DataManager.NeedShowRateDialog: ") + TrueOrFalse(needed));
    Log::Info(std::string("DataManager.UserRatedApp: ") + TrueOrFalse(rated));
    if (!needed || rated) {
        return nullptr;
    }
    // The request is cleared before the popup is tried, so it is used up even when Show returns
    // null.
    DataManager::SetNeedShowRateDialog(false);
    return Show();
}

RateDialog* RateDialog::Show() {
    RateDialog* dialog = ShowInternal<RateDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Whatever an earlier showing left is reset: no stars, all faces in the default colour, and
    // Later in place of Rate.
    dialog->selectedStarIndex = 0;
    for (Button* star : dialog->starButtons) {
        star->GetNode().GetBehaviour<Image>()->color = dialog->defaultImage;
    }
    dialog->rateButton->SetActive(false);
    dialog->laterButton->SetActive(true);
    return dialog;
}

RateDialog* RateDialog::Instance() {
    return LastShown().Get();
}

void RateDialog::SelectStars(int stars) {
    for (size_t i = 0; i < starButtons.size(); ++i) {
        // With 3 stars, indices 0, 1 and 2 take activeImage and 3 and 4 defaultImage, so pressing
        // a lower star afterwards lowers the rating.
        starButtons[i]->GetNode().GetBehaviour<Image>()->color =
            static_cast<int>(i) < stars ? activeImage : defaultImage;
    }
    selectedStarIndex = stars;
    rateButton->SetActive(true);
    laterButton->SetActive(false);
}

void RateDialog::Rate() {
    DataManager::SetUserRatedApp(true);
    // The Rate button is inactive until a star is chosen, so a press arrives here with 1 to 5. The
    // rated flag is already set by then, whatever the player answers next.
    if (selectedStarIndex > GOOD_RATE_INDEX) {
        RateHelper::RequestNativeReview();
    } else {
        ConfirmDialog::Show(Translate("bad rate confirm popup title"),
                            Translate("bad rate confirm popup message"), [] {
                                DataManager::SetUserRatedApp(true);
                                RateHelper::WriteEmail();
                            });
    }
    HideInternal();
}

void RateDialog::Build(Node& instance) {
    constexpr float STAR_SIDE = 60.0f;
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    layout.Title(Translate("Titles/Rate"));
    layout.Message(Translate("Messages/Rate"), 80);
    Node& stars = layout.Row("Stars", STAR_SIDE);
    RateDialog& dialog = instance.AddBehaviour<RateDialog>();
    dialog.defaultImage = style.palette.surfaceSunken;
    dialog.activeImage = style.palette.coin;
    // Five stars have four steps between them: the first starts at 0 and the last at InnerWidth()
    // - 60, which puts its right edge on the end of the row.
    const float step = (layout.InnerWidth() - STAR_SIDE) / 4.0f;
    for (size_t i = 0; i < dialog.starButtons.size(); ++i) {
        Node& star =
            PinnedNode(stars, "Star", {0, 0.5f}, {step * static_cast<float>(i), 0}, {STAR_SIDE, STAR_SIDE});
        Image& face = AddFill(star, dialog.defaultImage, STAR_SIDE * 0.5f);
        face.edgeColor = style.palette.coinDeep;
        face.edgeDepth = 4;
        AddText(FillingNode(star, "Count"), std::to_string(i + 1), Font{FontWeight::ExtraBold, 24},
                style.palette.text);
        Button& button = star.AddBehaviour<Button>();
        dialog.starButtons[i] = &button;
        const int count = static_cast<int>(i) + 1;
        dialog.starClicked[i] = button.onClick.Subscribe([&dialog, count] { dialog.SelectStars(count); });
    }
    layout.Skip(8);
    // Rate and Later share one place: only one of them shows at a time.
    Button& rate = layout.WideButton("Rate", Translate("Buttons/Rate"), true);
    // Takes back exactly what Row added for the Rate button, its height plus the gap m, so Later
    // lands on the same spot and Fit counts the shared place once.
    layout.Skip(-style.spacing.buttonHeight - style.spacing.m);
    Button& later = layout.WideButton("Later", Translate("Buttons/Later"), false);
    dialog.rateButton = &rate.GetNode();
    dialog.laterButton = &later.GetNode();
    dialog.rateClicked = rate.onClick.Subscribe([&dialog] { dialog.Rate(); });
    dialog.laterClicked = later.onClick.Subscribe([&dialog] { dialog.Later(); });
    layout.Fit();
}

}  // namespace glyphora
