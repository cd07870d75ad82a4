/*
 * Turns pointer events into a pressed state, a scaled node, a tint and a click event.
 * OnPointerDown saves the node's scale and Release gives it back, on pointer up or on disable,
 * with the pressed flag pairing the two.
 */
#include "engine/ui/Button.h"

#include "engine/node/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"

namespace glyphora {

bool Button::IsInteractable() const {
    return interactable && GroupAlpha::AllowsInteraction(GetNode());
}

void Button::Awake() {
    if (!target) {
        if (Graphic* own = GetNode().GetBehaviour<Graphic>()) {
            target = *own;
        }
    }
    ApplyTint();
}

void Button::OnPointerDown(const PointerEvent&) {
    // A second press while held must not get through: it would save the already shrunk scale as
    // the rest scale.
    if (!IsInteractable() || pressed) {
        return;
    }
    pressed = true;
    RectTransform& transform = GetNode().Transform();
    restScale = transform.scale;
    transform.scale = restScale * pressScale;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    Release();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

void Button::OnDisable() {
    Release();
}

void Button::Release() {
    // Without a press, restScale holds no current value and must not be written to the node.
    if (!pressed) {
        return;
    }
    pressed = false;
    GetNode().Transform().scale = restScale;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* graphic = target.Get()) {
        graphic->tint = !IsInteractable() ? disabledTint : (pressed ? pressedTint : normalTint);
    }
}

}  // namespace glyphora
