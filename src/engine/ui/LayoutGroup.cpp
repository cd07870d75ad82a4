/*
 * Runs the layout of a subtree in two passes over its enabled groups and holds the helpers that
 * groups use to pick and place children. CollectGroups lists a parent before its descendants, and
 * both passes rely on that order.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/node/Node.h"

namespace glyphora {
namespace {

void CollectGroups(Node& node, std::vector<LayoutGroup*>& groups) {
    if (!node.IsActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < node.BehaviourCount(); ++i) {
        auto* group = dynamic_cast<LayoutGroup*>(&node.BehaviourAt(i));
        if (group != nullptr && group->IsEnabled()) {
            groups.push_back(group);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        CollectGroups(node.Child(i), groups);
    }
}

}  // namespace

Vec2 AlignmentFractions(ChildAlignment alignment) {
    const auto index = static_cast<int>(alignment);
    // Splits the value into column and row: 5 gives column 2 and row 1, so fractions 1.0 and 0.5.
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    const Node& node = GetNode();
    std::vector<Node*> children;
    children.reserve(node.ChildCount());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (child.IsActiveSelf() && !child.IsBeingDestroyed()) {
            children.push_back(&child);
        }
    }
    return children;
}

void LayoutGroup::PlaceChild(Node& child, const Rect& cell) {
    RectTransform& transform = child.Transform();
    transform.anchorMin = {0.0f, 0.0f};
    transform.anchorMax = {0.0f, 0.0f};
    transform.sizeDelta = {cell.width, cell.height};
    // The position is that of the pivot: a cell at x 10, 40 wide, with pivot 0.5 gives 30.
    transform.anchoredPosition = {cell.x + transform.pivot.x * cell.width,
                                  cell.y + transform.pivot.y * cell.height};
}

void RunLayoutPass(Node& root) {
    std::vector<LayoutGroup*> groups;
    CollectGroups(root, groups);
    // Reversed, so inner groups have fitted themselves before an outer group fits to them.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        (*group)->FitToChildren();
    }
    // Outer groups first, because placing a child sets its size, which the child's own group may
    // then divide up.
    for (LayoutGroup* group : groups) {
        group->PlaceChildren();
    }
}

}  // namespace glyphora
