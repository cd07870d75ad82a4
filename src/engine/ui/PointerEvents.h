#pragma once

#include "engine/math/Geometry.h"

namespace glyphora {

/// What a pointer handler is told. Positions are layout units on the canvas.
struct PointerEvent {
    Vec2 position;
    /// Where the press that this event belongs to began (the position itself for a wheel event).
    Vec2 pressPosition;
    /// Movement since the previous event of the same press.
    Vec2 delta;
    /// Wheel notches of a scroll event: +y away from the player, +x to the right.
    Vec2 scrollDelta;
    /// A drag handler may clear this in OnPotentialDrag to start dragging on the first movement
    /// (a slider follows the finger at once; a list waits for PointerDispatcher::DRAG_THRESHOLD).
    bool useDragThreshold = true;
};

// The handlers a behaviour implements to take part in pointer dispatch (PointerDispatcher). A handler is
// found from the front-most ray-cast hit upwards through its ancestors: the nearest active, enabled
// behaviour implementing the interface takes the event. All calls come in the ray-cast-and-dispatch
// phase of the frame, on the main thread.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// Told when the press that went down on it ends: the release, a cancelled press, a drag taken over by
/// another handler, or the pointer leaving a click target while held.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// A press and a release on the same handler, without leaving it and without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// OnPotentialDrag comes with the press; the drag begins once the pointer has moved past the threshold
/// (or at the first movement when the handler cleared useDragThreshold), and ends with the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnPotentialDrag(PointerEvent& event) { (void)event; }
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

/// The mouse wheel over the handler.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

}  // namespace glyphora
