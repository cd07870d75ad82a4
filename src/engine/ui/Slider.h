#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace glyphora {

/// A horizontal slider over 0 … 1: a pill track, its filled part up to the knob, and a round knob as
/// tall as the node. A press on the track moves the knob there and the knob follows the drag at once
/// (no drag threshold). Looks are in the node's units.
class Slider final : public Graphic, public IPointerDownHandler, public IDragHandler {
public:
    Color trackColor{230, 230, 230, 255};
    Color fillColor{255, 122, 69, 255};
    Color knobColor{255, 255, 255, 255};
    Color knobEdgeColor{200, 200, 200, 255};
    float trackThickness = 10.0f;
    /// The knob's raised edge, as for Image.
    float knobEdgeDepth = 3.0f;
    bool interactable = true;

    /// Raised with the new value whenever a press, a drag or SetValue changes it (dispatch phase for the
    /// pointer).
    Event<float> onValueChanged;

    float Value() const { return value; }
    /// Clamped to [0, 1] (not-a-number counts as 0); raises onValueChanged when the value changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// Own flag and every group above it allow interaction.
    bool IsInteractable() const;

    void Draw(Renderer& renderer, const DrawPlacement& placement) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    // The value under a canvas point: its position between the knob's two end stops.
    float ValueAt(Vec2 canvasPoint) const;

    float value = 0.0f;
    bool dragging = false;
};

}  // namespace glyphora
