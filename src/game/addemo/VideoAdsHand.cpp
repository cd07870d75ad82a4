/*
 * Tags the hand's node and passes press and release on to the picture's animator as triggers,
 * leaving `pressed` to change later, on that animator's events.
 */
#include "game/addemo/VideoAdsHand.h"

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"

namespace glyphora {

void VideoAdsHand::Awake() {
    GetNode().AddTag(TAG);
}

void VideoAdsHand::StartPressAnimation() {
    if (Animator* animator = HandPressAnimator.Get()) {
        animator->SetTrigger(PRESS_TRIGGER);
    }
}

void VideoAdsHand::StartUnpressAnimation() {
    if (Animator* animator = HandPressAnimator.Get()) {
        animator->SetTrigger(UNPRESS_TRIGGER);
    }
}

}  // namespace glyphora
