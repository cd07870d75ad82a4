/*
 * Explains the pack word's catcher by raising it above the dim and moving a hand to it. The state
 * drives everything: ShowIfNeed enters AnimationInProgress, OnTutorialCompleted allows the
 * dismissing tap, and both OnTutorialExit and Close end in Disappeared for a running tutorial and
 * lower the catcher again.
 */
#include "game/tutorials/PackWordTutorial.h"

#include <memory>
#include <string>

#include "engine/node/Node.h"
#include "game/tutorials/TutorialHand.h"
#include "game/tutorials/TutorialStateBehaviours.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/base/DialogHost.h"

namespace glyphora {

PackWordTutorial& PackWordTutorial::Build(Node& screen, Node* catcher) {
    Node& root = BuildRoot(screen, "PackWordTutorial",
                           AppearWaitDisappear(std::string(APPEAR_TRIGGER), std::string(DISAPPEAR_TRIGGER),
                                               std::make_shared<PackWordTutorialCompleteStateBehaviour>(),
                                               std::make_shared<PackWordTutorialExitStateBehaviour>()));
    Bubble(root, {0.5f, 0.0f}, {0.0f, 330.0f}, {468.0f, 128.0f}, Translate("Tutorial/Pack word"));
    TapCaption(root, {0.5f, 0.0f}, {0.0f, 480.0f});
    TutorialHand& pointer = TutorialHand::Build(root);
    pointer.GetNode().SetDrawLayer(HAND_DRAW_LAYER);
    PackWordTutorial& tutorial = root.AddBehaviour<PackWordTutorial>();
    if (catcher != nullptr) {
        tutorial.pointedAt = *catcher;
    }
    tutorial.hand = pointer;
    return tutorial;
}

bool PackWordTutorial::ShowIfNeed() {
    // A running tutorial is turned away before ShowOnce is reached.
    if (_state == State::AnimationInProgress ||
        !ShowOnce(FLAG_KEY, LAUNCH_DELAY_SECONDS, [this] { Launch(); })) {
        return false;
    }
    // Set here and not in Launch, so InProgress() already holds during the launch delay.
    _state = State::AnimationInProgress;
    LiftCatcher(true);
    return true;
}

void PackWordTutorial::LiftCatcher(bool lifted) {
    if (Node* catcher = pointedAt.Get()) {
        // Lowering sets layer 0 and does not restore an earlier value, so the catcher must
        // normally live on layer 0.
        catcher->SetDrawLayer(lifted ? CATCHER_DRAW_LAYER : 0);
    }
}

void PackWordTutorial::Launch() {
    SetTrigger(APPEAR_TRIGGER);
    const Node* target = pointedAt.Get();
    TutorialHand* pointer = hand.Get();
    if (target != nullptr && pointer != nullptr) {
        // From below the catcher up to it.
        const Vec2 at = target->WorldPosition();
        // For a catcher at (200, 300) the hand goes from (240, 460) to (210, 330).
        pointer->PlaceAt({at.x + 40.0f, at.y + 160.0f});
        pointer->MoveTo({at.x + 10.0f, at.y + 30.0f});
    }
}

void PackWordTutorial::OnClickTutorial() {
    if (_state == State::WaitForAction && InState("Shown")) {
        SetTrigger(DISAPPEAR_TRIGGER);
    }
}

void PackWordTutorial::OnTutorialExit() {
    Hide();
    LiftCatcher(false);
    // Changed before the event is raised, so its listeners find InProgress() false.
    _state = State::Disappeared;
    TutorialSupport::ReportCompleted(ANALYTICS_NAME);
    TutorialFinishedEvent.Raise();
}

void PackWordTutorial::Close() {
    CancelInvoke("Launch");
    Hide();
    LiftCatcher(false);
    // A tutorial that never started keeps Initial. TutorialFinishedEvent is not raised on this
    // path.
    if (InProgress()) {
        _state = State::Disappeared;
    }
}

}  // namespace glyphora
