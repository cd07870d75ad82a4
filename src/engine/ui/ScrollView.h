#pragma once

#include <cstdint>

#include "engine/event/Event.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace glyphora {

class Node;

/// A vertical scroll view. Its node is the viewport; `content`, a direct child, is moved up and down
/// inside it (only its position changes; its height is its own or its layout's). Put a RectMask on the
/// node to clip the content and an Image (even a transparent one) to catch presses between the items.
///
/// The scroll offset is how far the content's top lies above the viewport's top: 0 shows the top, the
/// largest offset (content height − viewport height) the bottom. The normalised position is 1 at the
/// top and 0 at the bottom; content shorter than the viewport reads 1 and does not move.
///
/// Movement: a drag moves the content with the pointer (past the edges with a rubber-band resistance
/// when elastic, not at all when clamped); after release it glides on with the drag's speed, slowing by
/// decelerationRate per second, and an elastic view springs back inside its edges in about `elasticity`
/// seconds. The wheel moves by scrollSensitivity units a notch and never past the edges. Physics run in
/// LateUpdate on the unscaled frame delta (a paused game's lists still scroll); onValueChanged is raised
/// there, once a frame, when the position or the sizes changed since the previous frame (not in
/// the view's first frame).
class ScrollView final : public Behaviour, public IDragHandler, public IScrollHandler {
public:
    enum class Edges : uint8_t { Elastic, Clamped };

    Ref<Node> content;
    Edges edges = Edges::Elastic;
    /// False: neither drags nor the wheel scroll the view (a tutorial may hold the list still).
    bool vertical = true;
    bool inertia = true;
    /// The share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    /// Seconds the spring back into the edges takes, roughly.
    float elasticity = 0.1f;
    /// Layout units per wheel notch.
    float scrollSensitivity = 60.0f;

    /// Raised with the normalised position (LateUpdate).
    Event<float> onValueChanged;

    /// 1 at the top, 0 at the bottom; beyond while an elastic view is pulled past an edge.
    float NormalizedPosition() const;
    /// Clamped to [0, 1]; stops any glide.
    void SetNormalizedPosition(float position);
    float ScrollOffset() const;
    /// Units per second of the offset (positive: the content moving up).
    float Velocity() const { return velocity; }
    void StopMovement() { velocity = 0.0f; }
    float ViewportHeight() const;
    float ContentHeight() const;
    bool IsDragging() const { return dragging; }

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void LateUpdate() override;

private:
    float MaxOffset() const;
    void SetScrollOffset(float offset);
    bool CanScroll() const;

    float velocity = 0.0f;
    bool dragging = false;
    float dragStartOffset = 0.0f;
    float dragStartPointer = 0.0f;
    float previousOffset = 0.0f;
    // The offset and range onValueChanged last stood for; the first late update only takes them in.
    float reportedOffset = 0.0f;
    float reportedMax = -1.0f;
};

}  // namespace glyphora
