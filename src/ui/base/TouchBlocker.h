#pragma once

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Node;

/// Blocks touches during the frames in which a view or popup animates: while a block is requested, a
/// full-screen child carrying a RaycastBlocker (`blockObject`) is active. A request lasts for the frame
/// it is made in: the late-update step deactivates the block object unless a request came in that
/// frame. Because the back key arrives before the update step, a key pressed in the frame after the
/// last animated one is still ignored. The first blocker made is the Instance; put it in a draw layer
/// above the popups. Main thread only.
class TouchBlocker final : public Behaviour {
public:
    static constexpr int DRAW_LAYER = 2000;

    /// The first live blocker, or null.
    static TouchBlocker* Instance();
    /// True while the block object is active or a block was requested this frame; false without a
    /// blocker.
    static bool IsLocked();
    /// Requests the block for this frame; nothing without a blocker.
    static void RequestDisable();

    Node* BlockObject() const { return blockObject.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Ref<Node> blockObject;
    bool requested = false;
};

}  // namespace glyphora
