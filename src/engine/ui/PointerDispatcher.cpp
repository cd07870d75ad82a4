/*
 * Replays the frame's input events in order and turns them into calls on the UI behaviours under
 * the pointer. Down ray casts once and fixes the targets in `press`; Move and Up work on those
 * targets and cast again only to see whether the pointer is still over the click target. Every
 * call to a handler goes through Deliver, which checks the target afresh, because an earlier
 * handler may have destroyed or disabled it. `press` lives from Down to Up, across frames if need
 * be, and is empty in between.
 */
#include "engine/ui/PointerDispatcher.h"

#include <cmath>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/loop/Engine.h"
#include "engine/node/Node.h"
#include "engine/ui/Raycast.h"

namespace glyphora {
namespace {

// The nearest active, enabled behaviour implementing T on `node` or above it.
template <typename T>
Behaviour* FindHandler(Node* node) {
    // The walk goes outwards from the node, so a handler on a child hides one of the same kind on
    // its ancestors. A null node gives null.
    for (Node* step = node; step != nullptr; step = step->Parent()) {
        for (std::size_t i = 0; i < step->BehaviourCount(); ++i) {
            Behaviour& behaviour = step->BehaviourAt(i);
            if (behaviour.IsActiveAndEnabled() && dynamic_cast<T*>(&behaviour) != nullptr) {
                return &behaviour;
            }
        }
    }
    return nullptr;
}

// Calls `call` on the target when it still lives, is active and enabled, and implements T.
template <typename T, typename Call>
void Deliver(const Ref<Behaviour>& target, Call call) {
    Behaviour* behaviour = target.Get();
    if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) {
        return;
    }
    if (T* handler = dynamic_cast<T*>(behaviour)) {
        call(*handler);
    }
}

// A null behaviour becomes an empty Ref, which Deliver ignores, so callers need no check of their
// own.
Ref<Behaviour> RefTo(Behaviour* behaviour) {
    return behaviour != nullptr ? Ref<Behaviour>(*behaviour) : Ref<Behaviour>();
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// `hook` is the last member, so it is set up after the state Process uses and destroyed before it.
PointerDispatcher::PointerDispatcher(Engine& engine, const InputFrame& input)
    : world(engine.GetWorld()),
      input(input),
      hook(engine.AddHook(FrameHook::RayCastAndDispatch, [this] { Process(); })) {}

void PointerDispatcher::Process() {
    // Only the per-frame fields are cleared; `held`, `position` and `press` carry over to later
    // frames.
    pointer.pressedThisFrame = false;
    pointer.releasedThisFrame = false;
    pointer.wheel = {};
    // A handler never sees this frame's input change under it: the events are copied first.
    const std::vector<InputEvent> events = input.Events();
    for (const InputEvent& event : events) {
        switch (event.type) {
            case InputEventType::PointerDown:
                Down(event.position);
                break;
            case InputEventType::PointerMove:
                Move(event.position);
                break;
            case InputEventType::PointerUp:
                Up(event.position, false);
                break;
            case InputEventType::PointerCancel:
                Up(event.position, true);
                break;
            case InputEventType::Wheel:
                Scroll(event.position, event.wheel);
                break;
            default:
                break;
        }
    }
}

Node* PointerDispatcher::FrontNode(Vec2 position) const {
    const std::vector<RaycastHit> hits = RaycastAll(world, position);
    return hits.empty() ? nullptr : hits.front().node;
}

PointerEvent PointerDispatcher::EventAt(Vec2 position) const {
    PointerEvent event;
    event.position = position;
    // Without a press under way there is no earlier point to measure from, so the press position
    // is the position itself and the delta is zero.
    event.pressPosition = press ? press->pressPosition : position;
    event.delta = press ? position - press->lastPosition : Vec2{};
    return event;
}

void PointerDispatcher::Down(Vec2 position) {
    if (press) {
        Up(position, true);  // a press whose release never came
    }
    pointer.position = position;
    pointer.held = true;
    pointer.pressedThisFrame = true;

    Node* front = FrontNode(position);
    Behaviour* downHandler = FindHandler<IPointerDownHandler>(front);
    Behaviour* clickHandler = FindHandler<IPointerClickHandler>(front);
    press = Press{};
    // With no down handler the click handler stands in as press target, so that it can still hear
    // the release if it implements IPointerUpHandler.
    press->pressTarget = RefTo(downHandler != nullptr ? downHandler : clickHandler);
    press->clickTarget = RefTo(clickHandler);
    press->dragTarget = RefTo(FindHandler<IDragHandler>(front));
    press->pressPosition = position;
    press->lastPosition = position;

    PointerEvent event = EventAt(position);
    Deliver<IPointerDownHandler>(press->pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    Deliver<IDragHandler>(press->dragTarget, [&](IDragHandler& h) { h.OnPotentialDrag(event); });
    // OnPotentialDrag gets the event by mutable reference, so its choice can be read only after
    // that call.
    press->useDragThreshold = event.useDragThreshold;
}

void PointerDispatcher::Move(Vec2 position) {
    pointer.position = position;
    if (!press) {
        return;
    }
    // The event is built before lastPosition moves on; the other way round its delta would be
    // zero.
    const PointerEvent event = EventAt(position);
    press->lastPosition = position;
    // The distance is measured from the press, not summed along the path: from (0, 0) to (6, 8) is
    // exactly 10 and starts the drag, while circling close to the start does not.
    if (!press->dragging && press->dragTarget.Get() != nullptr &&
        (!press->useDragThreshold || Distance(position, press->pressPosition) >= DRAG_THRESHOLD)) {
        press->dragging = true;
        Deliver<IDragHandler>(press->dragTarget, [&](IDragHandler& h) { h.OnBeginDrag(event); });
        // A behaviour that is both press and drag target keeps its press, and its OnPointerUp
        // comes with the real release.
        if (press->pressTarget.Get() != press->dragTarget.Get()) {
            EndPressEarly(event);
        }
    }
    if (press->dragging) {
        // The movement that starts a drag reaches OnDrag as well, straight after OnBeginDrag and
        // with the same event.
        Deliver<IDragHandler>(press->dragTarget, [&](IDragHandler& h) { h.OnDrag(event); });
    } else if (press->eligibleForClick && press->clickTarget.Get() != nullptr &&
               FindHandler<IPointerClickHandler>(FrontNode(position)) != press->clickTarget.Get()) {
        EndPressEarly(event);
    }
}

void PointerDispatcher::EndPressEarly(const PointerEvent& event) {
    Deliver<IPointerUpHandler>(press->pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // Emptying the target keeps Up from sending a second OnPointerUp for the same press.
    press->pressTarget = {};
    press->eligibleForClick = false;
}

void PointerDispatcher::Up(Vec2 position, bool cancelled) {
    pointer.position = position;
    pointer.held = false;
    // The pointer state is updated even when no press is under way, so game code sees the release
    // anyway.
    pointer.releasedThisFrame = true;
    if (!press) {
        return;
    }
    const PointerEvent event = EventAt(position);
    Deliver<IPointerUpHandler>(press->pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // The null check matters: a destroyed click target and an empty spot under the pointer would
    // both give null and compare equal.
    if (!cancelled && press->eligibleForClick && press->clickTarget.Get() != nullptr &&
        FindHandler<IPointerClickHandler>(FrontNode(position)) == press->clickTarget.Get()) {
        Deliver<IPointerClickHandler>(press->clickTarget,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    }
    // A drag that has begun is ended on a cancelled press too, after the release and any click.
    if (press->dragging) {
        Deliver<IDragHandler>(press->dragTarget, [&](IDragHandler& h) { h.OnEndDrag(event); });
    }
    press.reset();
}

void PointerDispatcher::Scroll(Vec2 position, Vec2 notches) {
    // The pointer sums the frame's wheel events, while each handler call carries the notches of
    // its own event only.
    pointer.wheel = pointer.wheel + notches;
    PointerEvent event;
    event.position = position;
    event.pressPosition = position;
    event.scrollDelta = notches;
    const Ref<Behaviour> target = RefTo(FindHandler<IScrollHandler>(FrontNode(position)));
    Deliver<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(event); });
}

}  // namespace glyphora
