/*
 * Turns the press animator's events into the hand's `pressed` flag and the touch mark's
 * visibility.
 */
#include "game/addemo/VideoAdsHandImage.h"

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"
#include "game/addemo/VideoAdsHand.h"

namespace glyphora {

void VideoAdsHandImage::Awake() {
    // The nearest hand above wins; with none, `Hand` stays unset and only the mark reacts.
    for (Node* node = GetNode().Parent(); node != nullptr; node = node->Parent()) {
        if (auto* hand = node->GetBehaviour<VideoAdsHand>()) {
            Hand = *hand;
            break;
        }
    }
    // Looked up once, so the animator must already be on this node.
    if (auto* animator = GetNode().GetBehaviour<Animator>()) {
        pressEvent = animator->AddEventHandler(PRESS_EVENT, [this] { Press(); });
        unpressEvent = animator->AddEventHandler(UNPRESS_EVENT, [this] { Unpress(); });
    }
}

void VideoAdsHandImage::Press() {
    if (VideoAdsHand* hand = Hand.Get()) {
        hand->SetPressed(true);
    }
    if (Node* mark = touchMark.Get()) {
        mark->SetActive(true);
    }
}

void VideoAdsHandImage::Unpress() {
    if (VideoAdsHand* hand = Hand.Get()) {
        hand->SetPressed(false);
    }
    if (Node* mark = touchMark.Get()) {
        mark->SetActive(false);
    }
}

}  // namespace glyphora
