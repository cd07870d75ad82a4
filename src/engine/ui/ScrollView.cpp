/*
 * Scrolls a content node vertically inside its parent view by drag, wheel, glide and spring-back.
 * The scroll offset is not stored but read from the content's position; 0 shows the top and
 * MaxOffset() the bottom. Drag and wheel handlers move the content as events come in, and
 * LateUpdate then measures the drag speed or carries on the motion, and reports changes.
 * `velocity` is shared by the glide and the spring, so a glide that runs past an elastic edge
 * hands its speed to the spring.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/GroupAlpha.h"

namespace glyphora {
namespace {

// How far a view pulled `beyond` units past its edge shows the content moved: less and less the
// further it is pulled, never more than the viewport's height.
float RubberBand(float beyond, float viewportHeight) {
    if (viewportHeight <= 0.0f) {
        return 0.0f;
    }
    // In a viewport 550 high, a pull of 1000 past the edge gives 1 - 1 / (1 + 1) = 0.5 of the
    // height and shows as 275.
    const float magnitude =
        (1.0f - 1.0f / (std::fabs(beyond) * 0.55f / viewportHeight + 1.0f)) * viewportHeight;
    return std::copysign(magnitude, beyond);
}

// A critically damped spring towards `target` taking about `smoothTime` seconds; `speed` carries over
// between frames. Never passes the target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(smoothTime, 0.0001f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * dt;
    speed = (speed - omega * pull) * decay;
    float result = target + (change + pull) * decay;
    // Both sides agree when the result has reached or passed the target from the side it started
    // on; it is then put on the target and stopped.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

// Closer than this to its edge, a spring-back ends exactly on the edge.
constexpr float SETTLE_DISTANCE = 0.1f;
// Slower than this (units per second), a glide stops.
constexpr float STOP_SPEED = 1.0f;

}  // namespace

float ScrollView::ViewportHeight() const {
    return GetNode().LocalRect().height;
}

float ScrollView::ContentHeight() const {
    const Node* node = content.Get();
    return node != nullptr ? node->LocalRect().height : 0.0f;
}

float ScrollView::MaxOffset() const {
    return std::max(ContentHeight() - ViewportHeight(), 0.0f);
}

float ScrollView::ScrollOffset() const {
    const Node* node = content.Get();
    return node != nullptr ? GetNode().LocalRect().y - node->LocalRect().y : 0.0f;
}

void ScrollView::SetScrollOffset(float offset) {
    if (Node* node = content.Get()) {
        // The content is shifted by the difference, so its anchors do not matter: going from
        // offset 20 to 50 moves it by -30.
        node->Transform().anchoredPosition.y += ScrollOffset() - offset;
    }
}

float ScrollView::NormalizedPosition() const {
    const float range = MaxOffset();
    // The scale runs from 1 at the top to 0 at the bottom: offset 100 of a range of 400 gives
    // 0.75. Content that fits the viewport counts as at the top.
    return range > 0.0f ? 1.0f - ScrollOffset() / range : 1.0f;
}

void ScrollView::SetNormalizedPosition(float position) {
    const float clamped = std::isnan(position) ? 1.0f : std::clamp(position, 0.0f, 1.0f);
    SetScrollOffset((1.0f - clamped) * MaxOffset());
    velocity = 0.0f;
}

bool ScrollView::CanScroll() const {
    return vertical && content.Get() != nullptr && GroupAlpha::AllowsInteraction(GetNode());
}

void ScrollView::OnPotentialDrag(PointerEvent&) {
    velocity = 0.0f;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // Pointer positions are taken into the view's own space, so the content keeps up with the
    // finger when the view is scaled. A transform without an inverse starts no drag.
    const std::optional<Affine2> toNode = GetNode().WorldTransform().Inverse();
    if (!CanScroll() || !toNode) {
        return;
    }
    dragging = true;
    dragStartOffset = ScrollOffset();
    dragStartPointer = toNode->Apply(event.position).y;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const std::optional<Affine2> toNode = GetNode().WorldTransform().Inverse();
    if (!dragging || !toNode) {
        return;
    }
    // The offset is worked out from the start of the drag, not from the last event, so the rubber
    // band's shortening does not build up from event to event.
    const float wanted = dragStartOffset - (toNode->Apply(event.position).y - dragStartPointer);
    const float edge = std::clamp(wanted, 0.0f, MaxOffset());
    if (edges == Edges::Clamped) {
        SetScrollOffset(edge);
    } else {
        SetScrollOffset(edge + RubberBand(wanted - edge, ViewportHeight()));
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // `velocity` is left as it is, for LateUpdate to glide on with.
    dragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (!CanScroll()) {
        return;
    }
    velocity = 0.0f;
    SetScrollOffset(std::clamp(ScrollOffset() - event.scrollDelta.y * scrollSensitivity, 0.0f, MaxOffset()));
}

void ScrollView::LateUpdate() {
    if (content.Get() == nullptr) {
        return;
    }
    const auto dt = static_cast<float>(GetWorld().GetClock().UnscaledDeltaTime());
    const float range = MaxOffset();
    float offset = ScrollOffset();
    if (!dragging && dt > 0.0f) {
        const float edge = std::clamp(offset, 0.0f, range);
        // The spring comes before the glide, so content past an elastic edge is pulled back even
        // when inertia is off.
        if (offset != edge && edges == Edges::Elastic) {
            offset = SmoothDamp(offset, edge, velocity, elasticity, dt);
            if (std::fabs(offset - edge) < SETTLE_DISTANCE) {
                offset = edge;
                velocity = 0.0f;
            }
        } else if (inertia && velocity != 0.0f) {
            // Raising the rate to the power of dt makes the slowing independent of the frame rate:
            // a rate of 0.25 halves the speed in half a second.
            velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity) < STOP_SPEED) {
                velocity = 0.0f;
            }
            offset += velocity * dt;
        }
        if (edges == Edges::Clamped && (offset < 0.0f || offset > range)) {
            offset = std::clamp(offset, 0.0f, range);
            velocity = 0.0f;
        }
    }
    if (dragging && inertia && dt > 0.0f) {
        const float dragSpeed = (offset - previousOffset) / dt;
        // The speed is smoothed so that one uneven frame does not decide the glide: at a dt of
        // 0.02 it moves 20% of the way to the newest drag speed.
        velocity += (dragSpeed - velocity) * std::min(dt * 10.0f, 1.0f);
    }
    if (offset != ScrollOffset()) {
        SetScrollOffset(offset);
    }
    previousOffset = offset;
    // The range is never below 0, so a negative reportedMax can mark that nothing has been
    // recorded; that first pass stores the values without raising the event.
    const bool first = reportedMax < 0.0f;
    if (first || offset != reportedOffset || range != reportedMax) {
        reportedOffset = offset;
        reportedMax = range;
        if (!first) {
            onValueChanged.Raise(NormalizedPosition());
        }
    }
}

}  // namespace glyphora
