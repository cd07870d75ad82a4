/*
 * Tells whether a node may react to input by walking up to the root until an enabled group forbids
 * it.
 */
#include "engine/ui/GroupAlpha.h"

#include "engine/node/Node.h"

namespace glyphora {

bool GroupAlpha::AllowsInteraction(const Node& node) {
    for (const Node* step = &node; step != nullptr; step = step->Parent()) {
        const GroupAlpha* group = step->GetBehaviour<GroupAlpha>();
        if (group != nullptr && group->IsEnabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

}  // namespace glyphora
