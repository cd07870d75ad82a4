/*
 * Builds and runs the dialog shown after a completed pack. Show looks the pack up, cuts its
 * description into parts and starts the animator; five seconds later InitialButtonCheck wakes the
 * pager. From then on a page turn goes round a loop: Next or Prev sets partChangeRunning and fires
 * a trigger, the event halfway through the animation calls ShowPart to swap the text, and the
 * event at its end calls ChangePartComplete, which clears the flag and updates the buttons. Build
 * has to fill in the control pointers first, because Show uses them without a check.
 */
#include "ui/main/CompletePackDialog.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/node/Node.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "services/audio/GameSounds.h"
#include "services/social/ShareManager.h"
#include "ui/main/MainDialog.h"
#include "ui/main/MainScreenHooks.h"
#include "ui/main/MainScreenLook.h"
#include "ui/main/PaginationContainer.h"
#include "ui/main/PulseAnimation.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {

/// Plays the fact-appearance sound when the dialog's animator enters its fact state.
class ShowFactAnimationBehaviour final : public StateBehaviour {
public:
    void OnStateEnter(Animator&, const std::string&) override {
        // The hook is optional: without one the fact appears silently.
        if (const auto& play = MainScreenHooks::Get().playSound) {
            play(GameSounds::TITLE);
        }
    }
};

namespace {

// The dots are made once in Build and reused by later showings. Eight dots of 12 with gaps of 10
// take 8 * 12 + 7 * 10 = 166 of the 260 units of their row.
constexpr int MAX_DOTS = 8;
constexpr double TURN_SECONDS = 0.36;

// A function-local static, so it is made on first use and does not depend on the order in which
// globals are initialised.
Ref<CompletePackDialog>& LastShown() {
    static Ref<CompletePackDialog> instance;
    return instance;
}

// Lengths count UTF-16 units, as the catalogue's word lengths do; text that is not UTF-8 counts bytes.
size_t Utf16Length(std::string_view text) {
    // Called per word, so a malformed word falls back to bytes without changing how its neighbours
    // count. "é" is two bytes in UTF-8 but counts 1 here.
    try {
        return ToUtf16(text).size();
    } catch (const std::exception&) {
        return text.size();
    }
}

// The message's animations: the fact rising in, a page turn each way (out, the new text, in) and
// the fade when the dialog leaves.
std::shared_ptr<const AnimatorController> MessageAnimations() {
    AnimatorControllerBuilder builder;
    builder.State("Idle");
    // The "ShowDialog" trigger leads here from any state, so a second Show restarts the rise even
    // in the middle of a turn. It lasts 0.45 s, far less than the delay before the arrows wake, so
    // the animator can reach "Shown", where the page turns start.
    builder.State("Fact")
        .Length(0.45)
        .Alpha({{0.0, 0.0f}, {0.45, 1.0f, Ease::OutQuad}})
        .PositionOffset({{0.0, {0, 24}}, {0.45, {0, 0}, Ease::OutCubic}})
        .AddBehaviour(std::make_shared<ShowFactAnimationBehaviour>());
    builder.State("Shown");
    const auto turn = [&](const std::string& name, const std::string& showEvent, float slide) {
        // With slide 40 the old text fades out while moving to x = -40 by 0.18 s. The key 0.001 s
        // later jumps to +40 while the text is invisible, and the new text then slides home by
        // 0.36 s. Without that extra key the offset would glide from one side to the other instead
        // of jumping. The content event falls at the moment of zero alpha, which hides the swap.
        builder.State(name)
            .Length(TURN_SECONDS)
            .Alpha({{0.0, 1.0f}, {TURN_SECONDS / 2, 0.0f, Ease::InQuad}, {TURN_SECONDS, 1.0f, Ease::OutQuad}})
            .PositionOffset({{0.0, {0, 0}},
                             {TURN_SECONDS / 2, {-slide, 0}, Ease::InQuad},
                             {TURN_SECONDS / 2 + 0.001, {slide, 0}},
                             {TURN_SECONDS, {0, 0}, Ease::OutCubic}})
            .AddEvent(TURN_SECONDS / 2, showEvent)
            .AddEvent(TURN_SECONDS, "ChangePartComplete");
        // The state's name is also its trigger's name, so Next and Prev must use exactly these
        // strings. A turn starts from "Shown" and returns there, ready for the next one.
        builder.Transition("Shown", name).OnTrigger(name);
        builder.Transition(name, "Shown").AtEnd();
    };
    // The event names must match the handlers that Build adds; a mismatch would leave the text
    // unchanged. The negative slide mirrors the movement for going back.
    turn("ShowNextPart", "ShowNextPartContent", 40.0f);
    turn("ShowPrevPart", "ShowPrevPartContent", -40.0f);
    builder.State("Hidden").Length(0.2).Alpha({{0.0, 1.0f}, {0.2, 0.0f}});
    builder.FromAnyState("Fact").OnTrigger("ShowDialog");
    builder.Transition("Fact", "Shown").AtEnd();
    builder.FromAnyState("Hidden").OnTrigger("HideDialog");
    return builder.Build();
}

// A round arrow button for turning pages.
Button& ArrowButton(Node& row, std::string name, const std::string& arrow, float anchorX,
                    const Palette& palette) {
    Node& node = PinnedNode(row, std::move(name), {anchorX, 0.5f}, {}, {48, 48});
    Image& face = AddFill(node, palette.accent, 24);
    face.edgeColor = palette.accentDeep;
    face.edgeDepth = 4.0f;
    Node& text = FillingNode(node, "Arrow");
    // y grows downwards, so -3 lifts the arrow a little to allow for the 4-unit edge of the face.
    text.Transform().anchoredPosition = {0, -3};
    AddText(text, arrow, Font{FontWeight::ExtraBold, 24}, palette.textOnColor);
    return node.AddBehaviour<Button>();
}

}  // namespace

std::vector<std::string> CompletePackDialog::SplitMessageToParts(std::string_view text, int partLength,
                                                                 int minLength) {
    std::vector<std::string> closed;
    std::string current;
    size_t currentLength = 0;
    size_t start = 0;
    // The bound is inclusive so that the last word, which has no blank after it, is handled too:
    // its `blank` is text.size() and the next start lies past the end. An empty text also runs the
    // loop once, with an empty word.
    while (start <= text.size()) {
        const size_t blank = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, blank - start);
        const size_t wordLength = Utf16Length(word);
        // The blank is not part of the test, so a part may reach partLength itself: with 180, a
        // part of 170 takes a word of 9 (179 < 180) and becomes 180 long with its blank. After
        // that no word fits.
        if (currentLength + wordLength < static_cast<size_t>(partLength)) {
            // No blank goes before the first word, so blanks at the start of the text are dropped,
            // while repeated blanks inside a part are kept.
            if (!current.empty()) {
                current += ' ';
                ++currentLength;
            }
            current += word;
            currentLength += wordLength;
        } else {
            // A word too long for any part starts one of its own, but never leaves an empty part behind.
            if (!current.empty()) {
                closed.push_back(std::move(current));
            }
            current = std::string(word);
            currentLength = wordLength;
        }
        start = blank + 1;
    }
    // Joining a short tail can take the part before it past partLength: with 180 and 30, a part of
    // 180 plus a blank and a tail of 29 gives 210.
    if (currentLength < static_cast<size_t>(minLength) && !closed.empty()) {
        closed.back() += ' ';
        closed.back() += current;
    } else {
        // Also reached when nothing was closed, however short the text is. The result therefore
        // has at least one part, possibly empty, and Show can call front() on it.
        closed.push_back(std::move(current));
    }
    return closed;
}

CompletePackDialog* CompletePackDialog::Show(std::string_view packId) {
    const PackData* pack = PacksDataManager::GetPack(packId);
    if (pack == nullptr) {
        Log::Error("CompletePackDialog: pack " + std::string(packId) + " is not in the catalogue");
        return nullptr;
    }
    CompletePackDialog* dialog = ShowInternal<CompletePackDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    // Set after both early returns, so a failed Show leaves Instance at the dialog shown before.
    LastShown() = *dialog;
    dialog->packId = std::string(packId);
    // Odd catalogue indexes (1, 3, 5) set the flag and even ones clear it, so it is rewritten at
    // every showing.
    DataManager::SetNeedShowRateDialog(PacksDataManager::GetPackIndex(packId) % 2 == 1);

    dialog->title->text = pack->Title;
    dialog->parts = SplitMessageToParts(pack->Description, PartLength, MinLength);
    // The same object may be shown again, so state from the last showing is reset from here on. A
    // flag left set by an interrupted turn would block Next and Prev.
    dialog->partChangeRunning = false;
    dialog->paginationContainer->SetNumberOfDots(static_cast<int>(dialog->parts.size()));
    dialog->paginationContainer->SetCurrent(0);
    dialog->message->text = dialog->parts.front();

    // Both arrows sleep and the end buttons stay hidden until InitialButtonCheck, even when the
    // text has a single part.
    dialog->SetEndButtonsShown(false);
    dialog->prevButton->interactable = false;
    dialog->nextButton->interactable = false;
    dialog->nextPulse->Stop();
    dialog->animator->SetTrigger("ShowDialog");
    // A check left over from an earlier showing would wake the buttons too soon: if the dialog is
    // shown again after 3 s, the old check would fire 2 s into the new reading time.
    dialog->CancelInvoke("InitialButtonCheck");
    dialog->Invoke("InitialButtonCheck", INITIAL_BUTTON_CHECK_DELAY,
                   [dialog] { dialog->InitialButtonCheck(); });
    return dialog;
}

CompletePackDialog* CompletePackDialog::Instance() {
    return LastShown().Get();
}

void CompletePackDialog::InitialButtonCheck() {
    UpdateButtons();
    // The pulse invites the player to turn the page, so it is skipped when the first part is also
    // the last. It keeps running until UpdateButtons finds the last part.
    if (paginationContainer->IsFirstShowing() && !paginationContainer->IsLastShowing()) {
        nextPulse->Play();
    }
}

void CompletePackDialog::UpdateButtons() {
    prevButton->interactable = !paginationContainer->IsFirstShowing();
    nextButton->interactable = !paginationContainer->IsLastShowing();
    // There is no branch that hides the end buttons again: once the last part has been reached
    // they stay while the player pages back, until the next Show.
    if (paginationContainer->IsLastShowing()) {
        nextPulse->Stop();
        SetEndButtonsShown(true);
    }
}

void CompletePackDialog::SetEndButtonsShown(bool shown) {
    menuButton->SetActive(shown);
    shareButton->SetActive(shown);
    // While the player reads, the panel ends below the pager; the buttons' row joins it at the end.
    const float height = shown ? panelHeight : panelHeight - endRowHeight;
    for (Node* node : {panel, panelShadow}) {
        // The shadow is looked up by name in Build and may be null.
        if (node != nullptr) {
            node->Transform().sizeDelta.y = height;
        }
    }
}

void CompletePackDialog::Next() {
    // Next is public and can be called without the button, so it repeats the button's own state.
    // The running flag also covers the time between the text swap and the end of the turn, when
    // `interactable` still describes the old page.
    if (partChangeRunning || !nextButton->interactable || paginationContainer->IsLastShowing()) {
        return;
    }
    partChangeRunning = true;
    animator->SetTrigger("ShowNextPart");
}

void CompletePackDialog::Prev() {
    if (partChangeRunning || !prevButton->interactable || paginationContainer->IsFirstShowing()) {
        return;
    }
    partChangeRunning = true;
    animator->SetTrigger("ShowPrevPart");
}

void CompletePackDialog::ShowPart(int direction) {
    if (parts.empty()) {
        return;
    }
    // The clamp keeps the index valid even if an event arrives at either end: with 3 parts, +1
    // from part 2 stays at 2.
    const int part =
        std::clamp(paginationContainer->Current() + direction, 0, static_cast<int>(parts.size()) - 1);
    message->text = parts[static_cast<size_t>(part)];
    paginationContainer->SetCurrent(part);
}

void CompletePackDialog::ChangePartComplete() {
    partChangeRunning = false;
    // Runs after ShowPart has moved the current dot, so the arrows are judged by the new page.
    UpdateButtons();
}

void CompletePackDialog::Menu() {
    animator->SetTrigger("HideDialog");
    MainDialog::Show(false);
    HideInternal();
}

void CompletePackDialog::ShareClick() {
    ShareManager::Share(packId);
}

void CompletePackDialog::OnBackPressed() {
    // The menu button's visibility doubles as the permission to leave, so the back key does
    // nothing until the last part has been reached.
    if (menuButton->IsActiveSelf()) {
        Menu();
    }
}

void CompletePackDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    const Palette& palette = style.palette;
    AddEyebrow(layout, Translate("Titles/Pack completed"));
    Label& title = FactTitle(layout, 76);
    Node& messageRow = layout.Row("Message", 128);
    Label& message =
        AddText(FillingNode(messageRow, "Text"), "", MainScreenLook::FACT_BODY, palette.textMuted, true);
    message.options.horizontal = HorizontalAlign::Left;
    message.options.vertical = VerticalAlign::Top;
    // The row is fixed at 128 high, but a part can be longer than PartLength after a short tail
    // joins it or when one word is very long, so the text may shrink, down to size 13.
    message.autoSize = true;
    message.minFontSize = 13.0f;
    // The animator sits on the message's node, so the fades and slides move the text while the
    // title and pager stand still.
    Animator& animator = message.GetNode().AddBehaviour<Animator>(MessageAnimations());

    Node& pager = layout.Row("Pager", 52);
    Button& prev = ArrowButton(pager, "Prev", "\u2190", 0, palette);
    Button& next = ArrowButton(pager, "Next", "\u2192", 1, palette);
    Node& dotsNode = PinnedNode(pager, "Dots", {0.5f, 0.5f}, {}, {260, 14});
    HorizontalLayout& dotsLayout = dotsNode.AddBehaviour<HorizontalLayout>();
    dotsLayout.spacing = 10;
    dotsLayout.childAlignment = ChildAlignment::MiddleCenter;
    PaginationContainer& pagination = dotsNode.AddBehaviour<PaginationContainer>();
    for (int i = 0; i < MAX_DOTS; ++i) {
        Node& dot = PinnedNode(dotsNode, "Dot", {0, 0.5f}, {}, {12, 12});
        AddFill(dot, palette.primary, 6).raycastTarget = false;
        pagination.dots.emplace_back(dot);
    }

    layout.Skip(6);
    const auto [menu, share] = layout.ButtonPair("Menu", Translate("Buttons/Menu"), false, "Share",
                                                 Translate("Buttons/Share"), true);
    layout.Fit();

    CompletePackDialog& dialog = instance.AddBehaviour<CompletePackDialog>();
    dialog.title = &title;
    dialog.message = &message;
    dialog.animator = &animator;
    dialog.panel = &layout.Panel();
    dialog.panelShadow = instance.Find("Shadow");
    // Read after Fit and with the button row in place, so this is the full height that
    // SetEndButtonsShown starts from.
    dialog.panelHeight = layout.Panel().Transform().sizeDelta.y;
    // The 6 matches the Skip(6) before the button pair; change them together, or the shortened
    // panel ends at the wrong height.
    dialog.endRowHeight = style.spacing.buttonHeight + style.spacing.m + 6.0f;
    dialog.menuButton = &menu->GetNode();
    dialog.shareButton = &share->GetNode();
    dialog.prevButton = &prev;
    dialog.nextButton = &next;
    dialog.nextPulse = &next.GetNode().AddBehaviour<PulseAnimation>();
    dialog.paginationContainer = &pagination;
    // The handlers capture the dialog by reference, and their subscriptions are kept in that same
    // dialog.
    dialog.subscriptions.push_back(next.onClick.Subscribe([&dialog] { dialog.Next(); }));
    dialog.subscriptions.push_back(prev.onClick.Subscribe([&dialog] { dialog.Prev(); }));
    dialog.subscriptions.push_back(menu->onClick.Subscribe([&dialog] { dialog.Menu(); }));
    dialog.subscriptions.push_back(share->onClick.Subscribe([&dialog] { dialog.ShareClick(); }));
    dialog.subscriptions.push_back(
        animator.AddEventHandler("ShowNextPartContent", [&dialog] { dialog.ShowPart(+1); }));
    dialog.subscriptions.push_back(
        animator.AddEventHandler("ShowPrevPartContent", [&dialog] { dialog.ShowPart(-1); }));
    dialog.subscriptions.push_back(
        animator.AddEventHandler("ChangePartComplete", [&dialog] { dialog.ChangePartComplete(); }));
}

}  // namespace glyphora
