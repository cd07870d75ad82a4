/*
 * Shows the outcome of a level in one of two looks that live side by side in the same popup. Build
 * creates both through Look, which differs only in colours, texts and the second button, and wires
 * their four buttons. Show switches one look on and the other off, stores the pack id and passes
 * the texts to the visible look. The click handlers hide the popup first and then navigate, Next
 * and Restart by means of the stored pack id.
 */
#include "game/screen/ResultGameDialog.h"

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameNavigation.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

Ref<ResultGameDialog>& LastShown() {
    static Ref<ResultGameDialog> instance;
    return instance;
}

constexpr float BADGE_SIZE = 96.0f;

// One look: a round badge, title, message and two buttons, laid out by `layout` inside `container`'s
// panel rows. Returns the container's texts.
WinPopupContainer& Look(Node& container, const StyleSheet& style, bool win, Button*& home, Button*& onward) {
    // The container fills the popup, so both looks cover the same area and swapping them moves
    // nothing.
    container.Transform().Stretch();
    PopupLayout layout(container, style);
    const Palette& palette = style.palette;
    Node& badgeRow = layout.Row("Badge", BADGE_SIZE);
    Node& badge = PinnedNode(badgeRow, "Circle", {0.5f, 0.5f}, {}, {BADGE_SIZE, BADGE_SIZE});
    Image& face = AddFill(badge, win ? palette.success : palette.warning, BADGE_SIZE);
    face.edgeDepth = 5.0f;
    face.edgeColor = win ? Color::FromRgb(0x2E9463) : Color::FromRgb(0xD98A0B);
    face.raycastTarget = false;
    Label& glyph =
        AddText(FillingNode(badge, "Glyph"), win ? "!" : "0:00", style.type.title, palette.textOnColor);
    // The four characters of "0:00" need a smaller size than the single "!" to fit the same
    // circle.
    glyph.font.size = win ? 52.0f : 30.0f;
    WinPopupContainer& texts = container.AddBehaviour<WinPopupContainer>();
    texts.title = &layout.Title(Translate(win ? "Titles/Win" : "Titles/Lose"));
    texts.message = &layout.Message(Translate(win ? "Messages/Win" : "Messages/Lose"), 52);
    layout.Skip(8);
    auto [left, right] = layout.ButtonPair("Home", Translate("Buttons/Home"), false, win ? "Next" : "Restart",
                                           Translate(win ? "Buttons/Next" : "Buttons/Restart"), true);
    home = left;
    onward = right;
    layout.Fit();
    return texts;
}

}  // namespace

void WinPopupContainer::SetTexts(std::string_view titleText, std::string_view messageText) {
    if (!titleText.empty()) {
        title->text = std::string(titleText);
    }
    if (!messageText.empty()) {
        message->text = std::string(messageText);
    }
}

ResultGameDialog* ResultGameDialog::Show(State state, std::string_view packId, std::string_view title,
                                         std::string_view message) {
    ResultGameDialog* dialog = ShowInternal<ResultGameDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Copied into a string, since the click handlers use it long after the caller's view may have
    // ended.
    dialog->packId = std::string(packId);
    // Only Lose selects the lose look; EndLevel gets the win look just as Win does.
    const bool lose = state == State::Lose;
    Node& shownLook = lose ? *dialog->loseContainer.Get() : *dialog->winContainer.Get();
    Node& hiddenLook = lose ? *dialog->winContainer.Get() : *dialog->loseContainer.Get();
    // Both looks are set at every showing, so the result does not depend on which one was visible
    // before.
    hiddenLook.SetActive(false);
    shownLook.SetActive(true);
    dialog->activeContainer = shownLook;
    // The behaviour is there because Look adds one to each container.
    shownLook.GetBehaviour<WinPopupContainer>()->SetTexts(title, message);
    return dialog;
}

ResultGameDialog* ResultGameDialog::Instance() {
    return LastShown().Get();
}

void ResultGameDialog::OnHomeClick() {
    HideInternal();
    GameNavigation::ShowMain();
}

void ResultGameDialog::OnRestartClick() {
    HideInternal();
    GameDialog::Show(packId, false);
}

void ResultGameDialog::OnNextClick() {
    HideInternal();
    // The same call as in OnRestartClick: no level is passed, only the pack, so the choice of
    // level is left to GameDialog.
    GameDialog::Show(packId, false);
}

void ResultGameDialog::Build(Node& instance) {
    instance.Transform().Stretch();
    const StyleSheet style;
    Node& win = FillingNode(instance, "Win");
    Node& lose = FillingNode(instance, "Lose");
    Button* winHome = nullptr;
    Button* next = nullptr;
    Button* loseHome = nullptr;
    Button* restart = nullptr;
    // Look must run before the subscriptions below, as it fills the button pointers that start out
    // null.
    Look(win, style, true, winHome, next);
    Look(lose, style, false, loseHome, restart);
    ResultGameDialog& dialog = instance.AddBehaviour<ResultGameDialog>();
    dialog.winContainer = win;
    dialog.loseContainer = lose;
    // A starting value only: both looks are still active here, and Show settles which one is seen.
    dialog.activeContainer = win;
    dialog.clicks[0] = winHome->onClick.Subscribe([&dialog] { dialog.OnHomeClick(); });
    dialog.clicks[1] = loseHome->onClick.Subscribe([&dialog] { dialog.OnHomeClick(); });
    dialog.clicks[2] = next->onClick.Subscribe([&dialog] { dialog.OnNextClick(); });
    dialog.clicks[3] = restart->onClick.Subscribe([&dialog] { dialog.OnRestartClick(); });
}

}  // namespace glyphora
