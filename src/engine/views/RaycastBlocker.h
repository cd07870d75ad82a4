#pragma once

#include "engine/node/Behaviour.h"
#include "engine/node/Node.h"

namespace glyphora {

/// Marks its node as a ray-cast target over the node's whole rectangle that swallows pointer input.
///
/// Contract for the UI ray cast, which reads the draw order front-most first: a node for which Blocks()
/// is true and whose rectangle contains the point is a hit, and the cast stops there, so nothing drawn
/// behind it is hit. It draws nothing itself; an image on the same node makes it a dimmed backdrop.
/// The popup layer keeps one behind the top popup (PopupManager::Blocker).
class RaycastBlocker final : public Behaviour {
public:
    /// True when `node` is active in the hierarchy and carries an enabled RaycastBlocker.
    static bool Blocks(const Node& node) {
        const RaycastBlocker* blocker = node.GetBehaviour<RaycastBlocker>();
        return blocker != nullptr && blocker->IsActiveAndEnabled();
    }
};

}  // namespace glyphora
