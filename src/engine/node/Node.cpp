/*
 * Works out a node's path, activity, alpha and placement by walking its parent chain on each call,
 * with nothing cached, so a change to an ancestor shows at once. The geometry methods share Place,
 * which gives both the rectangle and its map to the canvas. Changes that can run hooks or move
 * ownership are passed on to the World.
 */
#include "engine/node/Node.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/node/World.h"

namespace glyphora {
namespace {

// The layout is the rectangle before its turn and scale are applied; toCanvas takes points of that
// rectangle to the canvas.
struct Placement {
    Rect layout;
    Affine2 toCanvas;
};

// Lays the chain out from the root down: each layout is made in the parent's rectangle.
Placement Place(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* step = &node; step != nullptr; step = step->Parent()) {
        chain.push_back(step);
    }
    Placement placement;
    Rect parentRect = node.GetWorld().CanvasRect();
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        const RectTransform& transform = (*step)->Transform();
        placement.layout = transform.LayoutIn(parentRect);
        // The parent's map stays on the left, so a point goes through this node's own turn and
        // scale first and its ancestors' after. Children are laid out in the unturned rectangle,
        // as the turn is carried only by this map.
        placement.toCanvas = placement.toCanvas * transform.LocalToParent(placement.layout);
        parentRect = placement.layout;
    }
    return placement;
}

}  // namespace

Node::~Node() {
    // Refs expire before anything is torn down, and behaviours go before children, so a
    // behaviour's destructor runs while the child nodes still exist.
    ExpireRefs();
    behaviours.clear();
    children.clear();
}

std::string Node::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

bool Node::IsActiveInHierarchy() const {
    for (const Node* step = this; step != nullptr; step = step->parent) {
        // A destroying ancestor counts as inactive, so its whole subtree reads as inactive before
        // it is freed.
        if (!step->activeSelf || step->destroying) {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    // Synced after the flag is set, so hooks run by the sync already see the new state.
    world.SyncSubtree(*this);
}

void Node::SetParent(Node* newParent) {
    world.Reparent(*this, newParent);
}

// The list that owns this node, which lets the sibling code treat roots and children alike.
std::vector<std::unique_ptr<Node>>& Node::SiblingList() const {
    return parent ? parent->children : world.roots;
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = SiblingList();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

void Node::SetSiblingIndex(std::size_t index) {
    auto& siblings = SiblingList();
    const std::size_t from = SiblingIndex();
    // The list holds at least this node, so the subtraction cannot wrap; the huge index from
    // SetAsLastSibling is cut to the last place.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // Rotating keeps the other siblings in order: in A B C D, moving B from 1 to 3 gives A C D
        // B. The branch below does the reverse, so moving D from 3 to 1 gives A D B C.
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* step = parent; step != nullptr; step = step->parent) {
        if (step == &ancestor) {
            return true;
        }
    }
    return false;
}

Node* Node::Find(std::string_view path) const {
    const std::vector<std::unique_ptr<Node>>* level = &children;
    Node* current = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // For "A/B/C" the step is "A" and "B/C" remains. A path with no names at all ends with
        // null, not this node.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty()) {
            continue;  // tolerate "A//B" and a trailing '/'
        }
        const auto found = std::find_if(level->begin(), level->end(),
                                        [step](const auto& child) { return child->name == step; });
        if (found == level->end()) {
            return nullptr;
        }
        current = found->get();
        level = &current->children;
    }
    return current;
}

void Node::AddTag(std::string tag) {
    if (!HasTag(tag)) {
        tags.push_back(std::move(tag));
    }
}

void Node::RemoveTag(std::string_view tag) {
    std::erase(tags, tag);
}

bool Node::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

Rect Node::LocalRect() const {
    return Place(*this).layout;
}

Affine2 Node::WorldTransform() const {
    return Place(*this).toCanvas;
}

Rect Node::WorldBounds() const {
    const Placement placement = Place(*this);
    const Rect& r = placement.layout;
    const Vec2 corners[] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    // Starts from a real corner rather than zero, which would stretch the bounds to the canvas
    // origin.
    Vec2 low = placement.toCanvas.Apply(corners[0]);
    Vec2 high = low;
    for (const Vec2 corner : corners) {
        const Vec2 p = placement.toCanvas.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 Node::WorldPosition() const {
    const Placement placement = Place(*this);
    return placement.toCanvas.Apply(transform.PivotPoint(placement.layout));
}

void Node::SetWorldPosition(Vec2 canvasPoint) {
    const Affine2 parentToCanvas = parent ? parent->WorldTransform() : Affine2{};
    const std::optional<Affine2> canvasToParent = parentToCanvas.Inverse();
    if (!canvasToParent) {
        return;  // a flattened parent has no point that maps there
    }
    const Vec2 target = canvasToParent->Apply(canvasPoint);
    const Vec2 current = transform.PivotPoint(LocalRect());
    // LayoutIn adds anchoredPosition to the pivot one for one, and the node's own turn and scale
    // leave the pivot in place, so the distance in the parent's space can be added directly.
    transform.anchoredPosition = transform.anchoredPosition + (target - current);
}

bool Node::ContainsWorldPoint(Vec2 canvasPoint) const {
    const Placement placement = Place(*this);
    const std::optional<Affine2> toNode = placement.toCanvas.Inverse();
    // Taking the point back into the unturned rectangle allows a plain edge test even for a turned
    // node. A node squashed flat has no inverse and contains no point.
    return toNode && placement.layout.Contains(toNode->Apply(canvasPoint));
}

float Node::WorldAlpha() const {
    float alpha = 1.0f;
    for (const Node* step = this; step != nullptr; step = step->parent) {
        alpha *= step->transform.alpha;
    }
    return alpha;
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& attached = *behaviour;
    attached.node = this;
    behaviours.push_back(std::move(behaviour));
    // Comes last because hooks may run here: the node pointer must be set and the behaviour
    // already findable through GetBehaviour.
    world.Sync(attached);
}

}  // namespace glyphora
