/*
 * Turns presses and drags into a value from 0 to 1 and draws the track, the fill and the knob from
 * it. Pointer input goes through ValueAt, which maps a canvas point into the node's own space, and
 * then SetValue, which raises the event on a change. Draw uses the same inset of half the height
 * at both ends as ValueAt, so the two must change together or the knob leaves the pointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/node/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GroupAlpha.h"

namespace glyphora {
namespace {

float Clamp01(float value) {
    // Not-a-number is caught first: std::clamp would return it unchanged, and as it never equals
    // itself SetValue would raise on every call.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void Slider::SetValue(float newValue) {
    const float clamped = Clamp01(newValue);
    if (clamped == value) {
        return;
    }
    // Stored before the event, so a listener that reads Value() sees the new value.
    value = clamped;
    onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Clamp01(newValue);
}

bool Slider::IsInteractable() const {
    return interactable && GroupAlpha::AllowsInteraction(GetNode());
}

float Slider::ValueAt(Vec2 canvasPoint) const {
    const Node& node = GetNode();
    const std::optional<Affine2> toNode = node.WorldTransform().Inverse();
    if (!toNode) {
        return value;
    }
    const Rect rect = node.LocalRect();
    const float radius = rect.height * 0.5f;
    const float travel = rect.width - 2.0f * radius;
    if (travel <= 0.0f) {
        return value;
    }
    // With a node 200 wide and 20 tall the radius is 10 and the travel 180, so a point 100 from
    // the left edge gives (100 - 10) / 180 = 0.5.
    return Clamp01((toNode->Apply(canvasPoint).x - rect.x - radius) / travel);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    if (IsInteractable()) {
        SetValue(ValueAt(event.position));
    }
}

void Slider::OnPotentialDrag(PointerEvent& event) {
    event.useDragThreshold = false;
}

void Slider::OnBeginDrag(const PointerEvent&) {
    // Decided once, at the start: the rest of the drag follows this answer.
    dragging = IsInteractable();
}

void Slider::OnDrag(const PointerEvent& event) {
    if (dragging) {
        SetValue(ValueAt(event.position));
    }
}

void Slider::OnEndDrag(const PointerEvent&) {
    dragging = false;
}

void Slider::Draw(Renderer& renderer, const DrawPlacement& placement) {
    const Rect& rect = placement.rect;
    const float radius = rect.height * 0.5f;
    const float thickness = std::min(trackThickness * placement.UnitScale(), rect.height);
    const Rect track{rect.x + radius * 0.5f, rect.y + (rect.height - thickness) * 0.5f, rect.width - radius,
                     thickness};
    renderer.FillRoundedRect(track, thickness, Tinted(trackColor, tint));

    const float knobX = rect.x + radius + value * std::max(rect.width - 2.0f * radius, 0.0f);
    const Rect fill{track.x, track.y, knobX - track.x, track.height};
    renderer.FillRoundedRect(fill, thickness, Tinted(fillColor, tint));

    const Rect knob{knobX - radius, rect.y, 2.0f * radius, rect.height};
    const float edge = knobEdgeDepth * placement.scale.y;
    renderer.FillRoundedRect(knob, radius, Tinted(knobEdgeColor, tint));
    renderer.FillRoundedRect(Rect{knob.x, knob.y, knob.width, std::max(knob.height - edge, 0.0f)}, radius,
                             Tinted(knobColor, tint));
}

}  // namespace glyphora
