#pragma once

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Node;
class VideoAdsHand;

/// The hand's picture, under the hand's node. Its press animator's events "Press" and "Unpress" (at the
/// moment the finger reaches the glass and leaves it) set the hand's `pressed`. Main thread only.
class VideoAdsHandImage final : public Behaviour {
public:
    static constexpr const char* PRESS_EVENT = "Press";
    static constexpr const char* UNPRESS_EVENT = "Unpress";

    /// The hand found among the parents when the picture is created; none outside a hand.
    Ref<VideoAdsHand> Hand;
    /// Shown while the finger touches, if set.
    Ref<Node> touchMark;

    void Press();
    void Unpress();

protected:
    void Awake() override;

private:
    Subscription pressEvent;
    Subscription unpressEvent;
};

}  // namespace glyphora
