/*
 * Switches a widget between two looks and tracks whether its show animation is running.
 * LaunchShowAnimation raises the flag and fires the trigger; when the animator leaves the state
 * that carries the state behaviour, OnAnimationComplete restores the default look and clears the
 * flag.
 */
#include "game/board/Snarelet.h"

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"

namespace glyphora {
namespace {

void SetVisible(const Ref<Node>& node, bool visible) {
    if (Node* target = node.Get()) {
        target->SetActive(visible);
    }
}

}  // namespace

void Snarelet::Awake() {
    inProgress = false;
    if (auto* found = GetNode().GetBehaviourInChildren<Animator>(true)) {
        animatorController = *found;
    }
}

void Snarelet::LaunchShowAnimation() {
    inProgress = true;
    if (Animator* animator = animatorController.Get()) {
        animator->SetTrigger(SHOW_TRIGGER);
    }
}

void Snarelet::OnAnimationComplete() {
    ApplyMode(false);
    inProgress = false;
}

void Snarelet::ApplyMode(bool tutorial) {
    // The light part is on exactly when the other two are off, so the looks never mix; unset
    // references are skipped.
    SetVisible(shadowObject, !tutorial);
    SetVisible(innerPartDarkObject, !tutorial);
    SetVisible(innerPartLightObject, tutorial);
}

void SnareletDissapearedBehaviour::OnStateExit(Animator& animator, const std::string&) {
    if (auto* snarelet = animator.GetNode().GetBehaviour<Snarelet>()) {
        snarelet->OnAnimationComplete();
    }
}

}  // namespace glyphora
