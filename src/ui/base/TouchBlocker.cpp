/*
 * Blocks touches for as long as someone keeps asking. RequestDisable sets a flag and activates the
 * block node; LateUpdate clears the flag and switches the node off once a frame has passed without
 * a request. The static calls reach the registered instance and do nothing, or report unlocked,
 * when there is none.
 */
#include "ui/base/TouchBlocker.h"

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/views/RaycastBlocker.h"

namespace glyphora {
namespace {

Ref<TouchBlocker>& CurrentBlocker() {
    static Ref<TouchBlocker> blocker;
    return blocker;
}

}  // namespace

TouchBlocker* TouchBlocker::Instance() {
    return CurrentBlocker().Get();
}

bool TouchBlocker::IsLocked() {
    const TouchBlocker* blocker = Instance();
    if (blocker == nullptr) {
        return false;
    }
    const Node* block = blocker->blockObject.Get();
    // Both are checked because LateUpdate clears the flag while the node is still active, and in
    // between the screen must count as locked.
    return blocker->requested || (block != nullptr && block->IsActiveSelf());
}

void TouchBlocker::RequestDisable() {
    TouchBlocker* blocker = Instance();
    if (blocker == nullptr || blocker->requested) {
        return;
    }
    blocker->requested = true;
    if (Node* block = blocker->blockObject.Get()) {
        block->SetActive(true);
    }
}

void TouchBlocker::Awake() {
    // The first blocker to wake is registered; a later one still builds its own block node but is
    // not reached by the static calls.
    if (Instance() == nullptr) {
        CurrentBlocker() = Ref<TouchBlocker>(*this);
    }
    Node& block = GetWorld().CreateNode("BlockObject", &GetNode());
    block.Transform().Stretch();
    block.AddBehaviour<RaycastBlocker>();
    // Starts inactive, since an active node would count as locked without any request.
    block.SetActive(false);
    blockObject = block;
}

void TouchBlocker::LateUpdate() {
    // A request in frame 1 keeps the node active through this call, which just clears the flag;
    // with none in frame 2, that frame's call deactivates it.
    if (!requested) {
        if (Node* block = blockObject.Get()) {
            block->SetActive(false);
        }
    }
    requested = false;
}

void TouchBlocker::OnDestroy() {
    // Checked so that destroying an unregistered blocker does not drop the registered one.
    if (Instance() == this) {
        CurrentBlocker() = {};
    }
}

}  // namespace glyphora
