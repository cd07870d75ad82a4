/*
 * Builds the visual pieces that tutorial overlays share and gives their subclasses a few calls
 * around one animator. BuildRoot makes a hidden root, which is then filled with bubbles and
 * captions. At run time ShowOnce activates the root and schedules the launch, triggers move the
 * controller through its states, and Hide deactivates the root again. The calls on the animator go
 * through the reference that Awake fills; without it they do nothing or answer false.
 */
#include "game/tutorials/TutorialOverlay.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/node/Node.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float DIM_ALPHA = 0.66f;
// Far beyond half of the pill's height of 46.
constexpr float ROUND = 10000.0f;

}  // namespace

Node& TutorialOverlay::BuildRoot(Node& parent, std::string name,
                                 std::shared_ptr<const AnimatorController> controller) {
    const StyleSheet style;
    Node& root = FillingNode(parent, std::move(name));
    root.AddTag(std::string(TutorialSupport::OVERLAY_TAG));
    // The dim catches the taps for the overlay and hides the screen below from the pointer; like the
    // popups' backdrops it covers the banner's room too.
    AddDim(root, style.palette.text.WithAlpha(DIM_ALPHA));
    root.AddBehaviour<Animator>(std::move(controller));
    // Transparent as well as inactive: ShowOnce activates the root before the launch, and the dim
    // must not be seen ahead of the fade-in.
    root.Transform().alpha = 0.0f;
    root.SetActive(false);
    return root;
}

Label& TutorialOverlay::Bubble(Node& parent, Vec2 anchor, Vec2 offset, Vec2 size, std::string text) {
    const StyleSheet style;
    Node& card = PinnedNode(parent, "Bubble", anchor, offset, size);
    Node& shadow = FillingNode(card, "Shadow");
    shadow.Transform().anchoredPosition = {0.0f, 6.0f};
    // Neither fill of the card takes raycasts, so a tap on the bubble reaches the root's dim and
    // counts as a tap on the overlay.
    AddFill(shadow, style.palette.shadow, style.radii.panel).raycastTarget = false;
    Image& face = AddFill(FillingNode(card, "Face"), style.palette.surface, style.radii.panel);
    face.edgeColor = style.palette.cellEdge;
    face.edgeDepth = 5.0f;
    face.raycastTarget = false;
    Node& textNode = FillingNode(card, "Text");
    // On a filling node a negative size delta insets the text, by spacing.l on the left and right
    // and by spacing.m above and below.
    textNode.Transform().sizeDelta = {-2.0f * style.spacing.l, -2.0f * style.spacing.m};
    textNode.Transform().anchoredPosition = {0.0f, -2.0f};
    Label& label = AddText(textNode, std::move(text), style.type.heading, style.palette.text, true);
    label.font.size = 22.0f;
    label.autoSize = true;
    return label;
}

// Returns the pill itself rather than its label, so that the caller can move, fade or hide the
// caption as a whole.
Node& TutorialOverlay::TapCaption(Node& parent, Vec2 anchor, Vec2 offset) {
    const StyleSheet style;
    Node& pill = PinnedNode(parent, "TapToContinue", anchor, offset, {280.0f, 46.0f});
    Image& face = AddFill(pill, style.palette.primary, ROUND);
    face.edgeColor = style.palette.primaryDeep;
    face.edgeDepth = 4.0f;
    face.raycastTarget = false;
    Label& label = AddText(FillingNode(pill, "Text"), Translate("Tutorial/Tap to continue"),
                           style.type.button, style.palette.textOnColor);
    label.font.size = 19.0f;
    label.autoSize = true;
    // Leaves the text 280 - 24 = 256 by 46 - 10 = 36 inside the pill.
    label.GetNode().Transform().sizeDelta = {-24.0f, -10.0f};
    label.GetNode().Transform().anchoredPosition = {0.0f, -2.0f};
    return pill;
}

// Either behaviour may be null, and its state then carries none. The cycle ends in the state it
// began in, so the same overlay can be played again with the same triggers.
std::shared_ptr<const AnimatorController> TutorialOverlay::AppearWaitDisappear(
    const std::string& appearTrigger, const std::string& disappearTrigger,
    std::shared_ptr<StateBehaviour> onShown, std::shared_ptr<StateBehaviour> onGone) {
    AnimatorControllerBuilder builder;
    builder.State("Hidden").Alpha({{0.0, 0.0f}});
    builder.State("Appearance")
        .Length(FADE_IN_SECONDS)
        .Alpha({{0.0, 0.0f}, {FADE_IN_SECONDS, 1.0f, Ease::OutQuad}});
    // Loops at constant opacity and has no transition at its end, so the overlay waits until
    // disappearTrigger is set.
    AnimatorControllerBuilder::StateBuilder& shown =
        builder.State("Shown").Length(1.0).Loop().Alpha({{0.0, 1.0f}});
    if (onShown) {
        shown.AddBehaviour(std::move(onShown));
    }
    // The end of the fade is the one way out of this state, so an exit callback in onGone runs
    // once the overlay is fully transparent.
    AnimatorControllerBuilder::StateBuilder& gone =
        builder.State("Disappearance")
            .Length(FADE_OUT_SECONDS)
            .Alpha({{0.0, 1.0f}, {FADE_OUT_SECONDS, 0.0f, Ease::InQuad}});
    if (onGone) {
        gone.AddBehaviour(std::move(onGone));
    }
    builder.Transition("Hidden", "Appearance").OnTrigger(appearTrigger);
    builder.Transition("Appearance", "Shown").AtEnd();
    builder.Transition("Shown", "Disappearance").OnTrigger(disappearTrigger);
    builder.Transition("Disappearance", "Hidden").AtEnd();
    return builder.Build();
}

// A subclass that overrides this must still call it before it uses SetTrigger, OnAnimationEvent or
// InState.
void TutorialOverlay::Awake() {
    if (Animator* animator = GetNode().GetBehaviour<Animator>()) {
        tutorialAnimationController = *animator;
    }
}

void TutorialOverlay::SetTrigger(std::string_view name) {
    if (Animator* animator = tutorialAnimationController.Get()) {
        animator->SetTrigger(name);
    }
}

void TutorialOverlay::OnAnimationEvent(std::string_view name, std::function<void()> action) {
    if (Animator* animator = tutorialAnimationController.Get()) {
        // The subscription is kept with the overlay and is not removed here, so subscribing twice
        // to one name adds two handlers.
        events.push_back(animator->AddEventHandler(name, std::move(action)));
    }
}

void TutorialOverlay::Hide() {
    GetNode().SetActive(false);
}

bool TutorialOverlay::InState(std::string_view state) const {
    const Animator* animator = tutorialAnimationController.Get();
    return animator != nullptr && animator->IsInState(state);
}

// Without a configured store IsShown answers true, so this returns false and the root stays
// hidden.
bool TutorialOverlay::ShowOnce(std::string_view flag, double delay, std::function<void()> launch) {
    if (TutorialSupport::IsShown(flag)) {
        return false;
    }
    GetNode().SetActive(true);
    Invoke("Launch", delay, std::move(launch));
    // Written when the launch is scheduled, not when it runs, so a second call during the delay is
    // already refused.
    TutorialSupport::MarkShown(flag);
    return true;
}

}  // namespace glyphora
