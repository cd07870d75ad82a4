#pragma once

#include <optional>

#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace glyphora {

class Behaviour;
class Engine;
class InputFrame;
class Node;
class World;

/// The primary pointer (the left mouse button or the first finger) as the current frame left it, for
/// game code that reads the pointer itself (the board ray casts at it every frame while it is held).
struct PrimaryPointer {
    Vec2 position;
    bool held = false;
    /// At least one press began this frame (a press and its release may both fall in one frame).
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    /// Wheel notches of this frame, summed.
    Vec2 wheel;
};

/// Turns the frame's input events into pointer calls on the UI, in the engine's ray-cast-and-dispatch
/// phase, and keeps the PrimaryPointer up to date. Events are followed in the order they came, so a
/// press and a release within one frame still click.
///
/// Routing (front-most first, then up through the ancestors): a press ray casts at the pointer and
/// takes the front-most hit only (what lies behind it is covered); from that node upwards it finds the
/// nearest handler of each kind: the press target (IPointerDownHandler), the click target
/// (IPointerClickHandler) and the drag target (IDragHandler, told OnPotentialDrag at once). The press
/// target alone hears the release (IPointerUpHandler).
///
/// Cancelling a click: once the pointer has moved DRAG_THRESHOLD units from the press, the drag target
/// begins its drag; if it is not the press target, the press target is told OnPointerUp at once and no
/// click follows. Leaving the click target while held (the front-most click target under the pointer is
/// another one, or none) does the same. A release on the click target that still stands clicks it.
/// The wheel goes to the nearest IScrollHandler of the front-most hit under the pointer.
///
/// Handlers may change the tree; targets are held by Ref, so one destroyed meanwhile hears nothing more.
class PointerDispatcher {
public:
    /// Layout units the pointer must travel before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    /// Runs in `engine`'s ray-cast-and-dispatch hook, reading `input`, for as long as it lives. Both must
    /// outlive it; the input backend fills `input` in the input hook before.
    PointerDispatcher(Engine& engine, const InputFrame& input);

    /// The pointer as of this frame's events (valid from the dispatch phase on).
    const PrimaryPointer& Pointer() const { return pointer; }
    /// A press is under way and its drag has begun.
    bool IsDragging() const { return press && press->dragging; }

private:
    struct Press {
        Ref<Behaviour> pressTarget;
        Ref<Behaviour> clickTarget;
        Ref<Behaviour> dragTarget;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool useDragThreshold = true;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    void Process();
    void Down(Vec2 position);
    void Move(Vec2 position);
    void Up(Vec2 position, bool cancelled);
    void Scroll(Vec2 position, Vec2 notches);
    // Tells the press target the press is over for it and drops the click.
    void EndPressEarly(const PointerEvent& event);
    Node* FrontNode(Vec2 position) const;
    PointerEvent EventAt(Vec2 position) const;

    World& world;
    const InputFrame& input;
    PrimaryPointer pointer;
    std::optional<Press> press;
    Subscription hook;
};

}  // namespace glyphora
