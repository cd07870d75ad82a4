#pragma once

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Animator;

/// The demo's artificial hand: where it stands is where its fingertip touches, and `pressed` says
/// whether it touches the board. Its picture's press animator turns the press on and off (through
/// VideoAdsHandImage). Main thread only.
class VideoAdsHand final : public Behaviour {
public:
    /// The hand's node carries this tag, so the board can find it.
    static constexpr const char* TAG = "VideoAdsHand";
    static constexpr const char* PRESS_TRIGGER = "Need press";
    static constexpr const char* UNPRESS_TRIGGER = "Need unpress";

    bool pressed = false;
    Ref<Animator> HandPressAnimator;

    void SetPressed(bool value) { pressed = value; }
    void StartPressAnimation();
    void StartUnpressAnimation();

protected:
    void Awake() override;
};

}  // namespace glyphora
