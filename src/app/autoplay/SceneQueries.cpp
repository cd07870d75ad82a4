/*
 * Answers questions about the node tree and the packs by walking them anew on each call. The tree
 * searches are recursive and depth first, testing a node before its children.
 */
#include "app/autoplay/SceneQueries.h"

#include "data/packs/PacksDataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "game/board/ObjectTransformator.h"

namespace glyphora {

// The name alone is not enough: a node so named without a Button is passed over, and its children
// are still searched.
Node* FindButton(Node& node, std::string_view name) {
    if (node.Name() == name && node.GetBehaviour<Button>() != nullptr) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Node* found = FindButton(node.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// The whole subtree of a matching group is searched. If the button is not there, null goes back to
// the parent's loop, which carries on with the next sibling, so a later group of the same name can
// still supply it.
Node* FindButtonIn(Node& node, std::string_view group, std::string_view name) {
    if (node.Name() == group) {
        return FindButton(node, name);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Node* found = FindButtonIn(node.Child(i), group, name)) {
            return found;
        }
    }
    return nullptr;
}

// Accepts null, so the result of FindButton can be passed in directly.
bool IsUsable(const Node* button) {
    const Button* behaviour = button != nullptr ? button->GetBehaviour<Button>() : nullptr;
    return behaviour != nullptr && behaviour->interactable && button->IsActiveInHierarchy();
}

bool IsFlightUnder(const Node& node) {
    if (const auto* flight = node.GetBehaviour<ObjectTransformator>();
        flight != nullptr && flight->IsActive()) {
        return true;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (IsFlightUnder(node.Child(i))) {
            return true;
        }
    }
    return false;
}

// Follows the order of the pack list; a completed pack that is not unlocked is skipped.
const PackData* FirstCompletedPack() {
    for (const PackData& pack : PacksDataManager::Instance().Packs()) {
        if (pack.IsUnlocked && pack.IsCompleted()) {
            return &pack;
        }
    }
    return nullptr;
}

}  // namespace glyphora
