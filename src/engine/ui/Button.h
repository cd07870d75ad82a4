#pragma once

#include "engine/event/Event.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace glyphora {

class Graphic;

/// A pressable control. A click is a press and a release on the button without the pointer leaving it
/// in between and without a drag taking the press over (a list scrolled from a press on one of its
/// buttons does not click it); see PointerDispatcher.
///
/// Looks: the target graphic (by default the first graphic on the button's node) is tinted with the
/// colour of the state, and while pressed the node is scaled by pressScale about its pivot (its scale is
/// given back on release). The button needs a ray-cast target on its node or below it to be pressed.
class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    bool interactable = true;
    Color normalTint{255, 255, 255, 255};
    Color pressedTint{222, 222, 222, 255};
    Color disabledTint{255, 255, 255, 120};
    float pressScale = 0.95f;
    /// The graphic that shows the state; when empty at Awake, the first graphic on the node.
    Ref<Graphic> target;

    /// Raised on every click while interactable (dispatch phase).
    Event<> onClick;

    /// Own flag and every group above it allow interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

private:
    void Release();
    void ApplyTint();

    bool pressed = false;
    Vec2 restScale{1.0f, 1.0f};
};

}  // namespace glyphora
