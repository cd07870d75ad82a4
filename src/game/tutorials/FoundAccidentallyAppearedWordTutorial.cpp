/*
 * Shows the coin counter above a dimmed screen by placing a look-alike copy of it in the overlay
 * and moving a hand to it. ShowIfNeed passes the flag, the delay and Launch to ShowOnce; Launch
 * makes a fresh copy and sets the appear trigger. A tap starts the fade once OnTutorialCompleted
 * has set _isComplete, and OnTutorialExit then hides the overlay and reports it.
 */
#include "game/tutorials/FoundAccidentallyAppearedWordTutorial.h"

#include <memory>
#include <string>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/LookCopy.h"
#include "game/tutorials/TutorialHand.h"
#include "game/tutorials/TutorialStateBehaviours.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/base/DialogHost.h"

namespace glyphora {

FoundAccidentallyAppearedWordTutorial& FoundAccidentallyAppearedWordTutorial::Build(Node& screen) {
    Node& root =
        BuildRoot(screen, "ExtraCoinsTutorial",
                  AppearWaitDisappear(std::string(APPEAR_TRIGGER), std::string(DISAPPEAR_TRIGGER),
                                      std::make_shared<ExtraCoinsReceivedTutorialCompleteStateBehaviour>(),
                                      std::make_shared<ExtraCoinsReceivedTutorialExitStateBehaviour>()));
    Bubble(root, {0.5f, 0.0f}, {0.0f, 290.0f}, {468.0f, 128.0f}, Translate("Tutorial/Extra coins"));
    TapCaption(root, {0.5f, 0.0f}, {0.0f, 440.0f});
    TutorialHand& pointer = TutorialHand::Build(root);
    FoundAccidentallyAppearedWordTutorial& tutorial =
        root.AddBehaviour<FoundAccidentallyAppearedWordTutorial>();
    tutorial.hand = pointer;
    return tutorial;
}

bool FoundAccidentallyAppearedWordTutorial::ShowIfNeed() {
    return ShowOnce(FLAG_KEY, LAUNCH_DELAY_SECONDS, [this] { Launch(); });
}

void FoundAccidentallyAppearedWordTutorial::Launch() {
    _isComplete = false;
    // A copy left from an earlier launch goes first, so two never overlap.
    if (Node* old = _coinsWidgetClone.Get()) {
        GetNode().GetWorld().Destroy(*old);
    }
    _coinsWidgetClone = {};
    if (const Node* source = GetNode().GetWorld().FindWithTag(COINS_TAG)) {
        // The counter keeps its own shape (a pill), pinned at the top-left corner where it stands.
        Node& clone = CopyLook(*source, GetNode(), std::string(COINS_TAG) + "Clone");
        RectTransform& transform = clone.Transform();
        // With both anchors at one point sizeDelta is the full size, so the source's width and
        // height carry over unchanged.
        transform.anchorMin = transform.anchorMax = {0.0f, 0.0f};
        const Rect size = source->LocalRect();
        transform.sizeDelta = {size.width, size.height};
        clone.SetWorldPosition(source->WorldPosition());
        _coinsWidgetClone = clone;
        if (TutorialHand* pointer = hand.Get()) {
            // Takes the hand's place among the siblings, which keeps the copy beneath the hand.
            clone.SetSiblingIndex(pointer->GetNode().SiblingIndex());
            // At the coin, so the hand leaves the count readable.
            const Node* coin = source->Find("Coin");
            // Without a "Coin" child the whole counter is the target. For a 40 by 40 coin at (20,
            // 30), the hand starts at (20, 240) and moves up to (40, 58).
            const Rect bounds = (coin != nullptr ? *coin : *source).WorldBounds();
            pointer->PlaceAt({bounds.Center().x - 20.0f, bounds.y + bounds.height + 170.0f});
            pointer->MoveTo({bounds.Center().x, bounds.y + bounds.height * 0.7f});
        }
    } else {
        // A missing counter is only reported; the overlay still appears with its text.
        TutorialSupport::ReportNonFatal("FoundAccidentallyAppearedWordTutorial.Launch: no object tagged " +
                                        std::string(COINS_TAG));
    }
    SetTrigger(APPEAR_TRIGGER);
}

void FoundAccidentallyAppearedWordTutorial::OnClickTutorial() {
    if (_isComplete && InState("Shown")) {
        SetTrigger(DISAPPEAR_TRIGGER);
    }
}

void FoundAccidentallyAppearedWordTutorial::OnTutorialExit() {
    Hide();
    TutorialSupport::ReportCompleted(ANALYTICS_NAME);
}

void FoundAccidentallyAppearedWordTutorial::Close() {
    // Drops a launch still waiting out its delay, which could otherwise start after the screen was
    // left.
    CancelInvoke("Launch");
    Hide();
}

}  // namespace glyphora
