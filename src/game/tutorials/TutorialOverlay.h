#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace glyphora {

class Animator;
class AnimatorController;
class Label;
class Node;
class StateBehaviour;

/// The base of the tutorials' overlays: the behaviour on a full-screen root that dims what lies below,
/// catches every tap on it (OnClick) and plays the tutorial's animator (`tutorialAnimationController`,
/// on the same root; its alpha track fades the whole overlay). The root is hidden until the tutorial
/// starts and carries TutorialSupport::OVERLAY_TAG. Main thread only.
class TutorialOverlay : public Behaviour, public IPointerClickHandler {
public:
    Ref<Animator> tutorialAnimationController;

    /// A tap on the overlay.
    virtual void OnClick(const PointerEvent& event) = 0;
    void OnPointerClick(const PointerEvent& event) final { OnClick(event); }

    /// The full-screen root under `parent`, hidden, dimmed, with an animator playing `controller`.
    static Node& BuildRoot(Node& parent, std::string name,
                           std::shared_ptr<const AnimatorController> controller);
    /// A white rounded card with wrapped text, pinned at `anchor` of `parent` moved by `offset`.
    static Label& Bubble(Node& parent, Vec2 anchor, Vec2 offset, Vec2 size, std::string text);
    /// The "tap to continue" pill, pinned likewise.
    static Node& TapCaption(Node& parent, Vec2 anchor, Vec2 offset);
    static constexpr double FADE_IN_SECONDS = 0.35;
    static constexpr double FADE_OUT_SECONDS = 0.35;
    /// The controller of an overlay that appears, waits and disappears: "Hidden" (the default) →
    /// `appearTrigger` → "Appearance" (a fade in) → its end → "Shown" (looping; `onShown` attached) →
    /// `disappearTrigger` → "Disappearance" (a fade out; `onGone` attached) → its end → "Hidden".
    static std::shared_ptr<const AnimatorController> AppearWaitDisappear(
        const std::string& appearTrigger, const std::string& disappearTrigger,
        std::shared_ptr<StateBehaviour> onShown, std::shared_ptr<StateBehaviour> onGone);

protected:
    void Awake() override;
    void SetTrigger(std::string_view name);
    /// Subscribes `action` to the animation event `name` of the tutorial's animator.
    void OnAnimationEvent(std::string_view name, std::function<void()> action);
    void Hide();
    bool InState(std::string_view state) const;
    /// Shows the overlay and calls `launch` after `delay` seconds, once ever: the store's `flag` is
    /// written as it starts. False when the flag says it was shown already.
    bool ShowOnce(std::string_view flag, double delay, std::function<void()> launch);

private:
    std::vector<Subscription> events;
};

}  // namespace glyphora
