/*
 * Leads the player through two hint buttons with a pointing hand, a text bubble and copies of the
 * buttons. ShowIfNeed passes Launch to ShowOnce; Launch copies the tagged buttons, sends the hand
 * to the first and fires the appear trigger. From then on the animator states set the pace, while
 * `_state` decides which step a tap in OnClickTutorial starts. The last tap starts the fade-out,
 * and OnAnimatorDisappearenceStateExit hides the tutorial and reports it completed.
 */
#include "game/tutorials/BonusTutorial.h"

#include <string>

#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/LookCopy.h"
#include "game/tutorials/TutorialHand.h"
#include "game/tutorials/TutorialStateBehaviours.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/base/DialogHost.h"

namespace glyphora {
namespace {

// The hand states last 0.1 seconds longer than the hand's own move, so the hand has arrived before
// the next state begins.
constexpr double HAND_TO_BUTTON_SECONDS = TutorialHand::MOVE_SECONDS + 0.1;

// Null both when the clone is missing and when it has no marker; MoveHandTo treats the two alike.
Node* MarkerIn(const Ref<Node>& clone) {
    const Node* node = clone.Get();
    return node != nullptr ? node->Find(TutorialSupport::PIVOT_MARKER) : nullptr;
}

}  // namespace

std::shared_ptr<const AnimatorController> BonusTutorial::Controller() {
    // Built on the first call and shared by every later one.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder builder;
        builder.State("Hidden").Alpha({{0.0, 0.0f}});
        builder.State("HandToLetterBonus")
            .Length(HAND_TO_BUTTON_SECONDS)
            .Alpha({{0.0, 0.0f}, {FADE_IN_SECONDS, 1.0f, Ease::OutQuad}})
            .AddBehaviour(std::make_shared<BonusTutorialHandAnimationToLetterBonusAnimationBehaviour>());
        // The two waiting states loop because they have no exit at their end; only a trigger
        // leaves them.
        builder.State("AtLetterBonus").Length(1.0).Loop().Alpha({{0.0, 1.0f}});
        builder.State("HandToWordBonus")
            .Length(HAND_TO_BUTTON_SECONDS)
            .Alpha({{0.0, 1.0f}})
            .AddBehaviour(std::make_shared<BonusTutorialHandAnimationToWordBonusAnimationBehaviour>());
        builder.State("AtWordBonus").Length(1.0).Loop().Alpha({{0.0, 1.0f}});
        builder.State("Disappearence")
            .Length(FADE_OUT_SECONDS)
            .Alpha({{0.0, 1.0f}, {FADE_OUT_SECONDS, 0.0f, Ease::InQuad}})
            .AddBehaviour(std::make_shared<BonusTutorialAnimationBehaviour>());
        builder.Transition("Hidden", "HandToLetterBonus").OnTrigger(std::string(APPEAR_TRIGGER));
        builder.Transition("HandToLetterBonus", "AtLetterBonus").AtEnd();
        builder.Transition("AtLetterBonus", "HandToWordBonus").OnTrigger(std::string(SECOND_STEP_TRIGGER));
        builder.Transition("HandToWordBonus", "AtWordBonus").AtEnd();
        builder.Transition("AtWordBonus", "Disappearence").OnTrigger(std::string(DISAPPEAR_TRIGGER));
        // Back in Hidden, the controller can take the appear trigger again.
        builder.Transition("Disappearence", "Hidden").AtEnd();
        return builder.Build();
    }();
    return controller;
}

BonusTutorial& BonusTutorial::Build(Node& screen) {
    Node& root = BuildRoot(screen, "BonusTutorial", Controller());
    Label& text =
        Bubble(root, {0.5f, 0.5f}, {0.0f, -40.0f}, {468.0f, 128.0f}, Translate("Tutorial/Letter hint"));
    TapCaption(root, {0.5f, 0.5f}, {0.0f, 70.0f});
    TutorialHand& hand = TutorialHand::Build(root);
    BonusTutorial& tutorial = root.AddBehaviour<BonusTutorial>();
    tutorial.handImage = hand.GetNode();
    tutorial.message = text;
    return tutorial;
}

bool BonusTutorial::ShowIfNeed() {
    return ShowOnce(FLAG_KEY, LAUNCH_DELAY_SECONDS, [this] { Launch(); });
}

Ref<Node> BonusTutorial::CloneTagged(std::string_view tag) {
    const Node* source = GetNode().GetWorld().FindWithTag(tag);
    if (source == nullptr) {
        TutorialSupport::ReportNonFatal("BonusTutorial.Launch: no object tagged " + std::string(tag));
        // An empty reference lets the launch go on: the hand then uses its fallback position.
        return {};
    }
    Node& clone = CopyLook(*source, GetNode(), std::string(tag) + "Clone");
    // Placed before the hand, so the hand points over it.
    if (Node* hand = handImage.Get()) {
        clone.SetSiblingIndex(hand->SiblingIndex());
    }
    // The clone has another parent than its source, so the world position is what puts it exactly
    // over the real button.
    clone.SetWorldPosition(source->WorldPosition());
    return clone;
}

void BonusTutorial::Launch() {
    // Clones of an earlier launch are removed first, otherwise they would pile up under the root.
    for (Ref<Node>* clone : {&_bonusLetterClone, &_bonusWordClone}) {
        if (Node* old = clone->Get()) {
            GetNode().GetWorld().Destroy(*old);
        }
    }
    _bonusLetterClone = CloneTagged(LETTER_TAG);
    _bonusWordClone = CloneTagged(WORD_TAG);
    if (Label* text = message.Get()) {
        // Set again here because the second step replaces this text.
        text->text = Translate("Tutorial/Letter hint");
    }
    const Node* hand = handImage.Get();
    // Without a marker the hand is sent to where it already is, so it stays put.
    MoveHandTo(_bonusLetterClone, hand != nullptr ? hand->WorldPosition() : AWAY_POSITION);
    _state = State::Initial;
    SetTrigger(APPEAR_TRIGGER);
}

void BonusTutorial::MoveHandTo(const Ref<Node>& clone, Vec2 fallback) {
    const Node* marker = MarkerIn(clone);
    if (Node* hand = handImage.Get()) {
        if (TutorialHand* pointer = hand->GetBehaviour<TutorialHand>()) {
            pointer->MoveTo(marker != nullptr ? marker->WorldPosition() : fallback);
        }
    }
}

void BonusTutorial::OnClickTutorial() {
    // Taps in other states do nothing, such as right after Launch, which sets Initial.
    if (_state == State::FirstStepCompleted) {
        SetTrigger(SECOND_STEP_TRIGGER);
        if (Label* text = message.Get()) {
            text->text = Translate("Tutorial/Word hint");
        }
        MoveHandTo(_bonusWordClone, AWAY_POSITION);
    } else if (_state == State::SecondStepCompleted) {
        SetTrigger(DISAPPEAR_TRIGGER);
        // The empty reference has no marker, so the hand goes to AWAY_POSITION while the tutorial
        // fades.
        MoveHandTo({}, AWAY_POSITION);
    }
}

void BonusTutorial::OnAnimatorDisappearenceStateExit() {
    _state = State::Finished;
    Hide();
    TutorialSupport::ReportCompleted(ANALYTICS_NAME);
}

void BonusTutorial::Close() {
    // Cancels a pending launch by name before hiding, so the tutorial does not appear after it was
    // closed. Unlike the regular end, closing reports no completion.
    CancelInvoke("Launch");
    Hide();
}

}  // namespace glyphora
