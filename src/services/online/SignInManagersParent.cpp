/*
 * Builds the sign-in holder and starts its parts: CreateHolder puts the controller and the Google
 * part on one node, and Start later finds the parts there by type and initialises them in node
 * order.
 */
#include "services/online/SignInManagersParent.h"

#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "services/online/GoogleSignInManager.h"
#include "services/online/SignInPart.h"

namespace glyphora {

SignInManagersParent& SignInManagersParent::CreateHolder(World& world) {
    Node& node = world.CreateNode(std::string(OBJECT_NAME));
    world.KeepAcrossScenes(node);
    auto& parent = node.AddBehaviour<SignInManagersParent>();
    node.AddBehaviour<GoogleSignInManager>();
    return parent;
}

void SignInManagersParent::Start() {
    // Collected first: parts added while they initialise are not started here.
    std::vector<SignInPart*> parts;
    const Node& node = GetNode();
    for (std::size_t i = 0; i < node.BehaviourCount(); ++i) {
        // The controller sits on this node too; the cast gives null for it, as for any behaviour
        // that is not a SignInPart.
        if (auto* part = dynamic_cast<SignInPart*>(&node.BehaviourAt(i))) {
            parts.push_back(part);
        }
    }
    for (SignInPart* part : parts) {
        part->Initialize();
    }
}

}  // namespace glyphora
