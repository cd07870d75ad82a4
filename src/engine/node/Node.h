#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/node/Affine2.h"
#include "engine/node/Behaviour.h"
#include "engine/node/RectTransform.h"
#include "engine/node/Ref.h"
#include "engine/node/SceneId.h"

namespace glyphora {

class World;

/// An object of the scene tree. A parent owns its children (their order is the drawing order); the
/// World owns the roots. Nodes are made by World::CreateNode, World::Instantiate and scene builders and
/// freed only in the deferred-destruction phase (World::Destroy), scene changes and the World's end, so
/// a Node& obtained during a frame stays valid for the rest of that frame; keep a Ref<Node> across
/// frames. Main thread only.
class Node final : public RefTarget {
    struct Key {
        explicit Key() = default;
    };

  public:
    Node(Key, World& world, std::string name) : world(world), name(std::move(name)) {}
    ~Node();

    World& GetWorld() const { return world; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// Names from the root down, joined by '/' (for logs and Find).
    std::string Path() const;

    bool IsActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active, and not being destroyed.
    bool IsActiveInHierarchy() const;
    /// Delivers OnEnable / OnDisable (and a first Awake) to the behaviours of the subtree at once.
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying; }

    Node* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Node& Child(std::size_t index) const { return *children.at(index); }
    /// Moves this node, as the last child, under `newParent`, or makes it a root of the scene it was in
    /// when `newParent` is null. Its transform values stay as they are (they are relative to the
    /// parent). Refused with an error for a parent inside this node's own subtree or in another world,
    /// and while either is being destroyed.
    void SetParent(Node* newParent);
    /// Index among the siblings (the roots, for a root).
    std::size_t SiblingIndex() const;
    /// Moves the node among its siblings; indices past the end mean the last place.
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    /// True when `ancestor` is this node's parent, grand-parent, ...
    bool IsDescendantOf(const Node& ancestor) const;
    /// Follows child names "A/B/C" from this node, taking the first child of each name (inactive ones
    /// included). Null when a step is missing.
    Node* Find(std::string_view path) const;

    /// 0 draws with the parent. Any other value lifts (or sinks) this subtree, wherever it lies, to
    /// that layer: layers are drawn in increasing order, so a lifted cell shows above the overlays of
    /// its siblings and its parents' siblings (see CollectDrawOrder).
    int DrawLayer() const { return drawLayer; }
    void SetDrawLayer(int layer) { drawLayer = layer; }

    void AddTag(std::string tag);
    void RemoveTag(std::string_view tag);
    bool HasTag(std::string_view tag) const;

    RectTransform& Transform() { return transform; }
    const RectTransform& Transform() const { return transform; }
    /// The layout rectangle in the parent's space (in the canvas for a root); see RectTransform.
    Rect LocalRect() const;
    /// Maps this node's space to the canvas.
    Affine2 WorldTransform() const;
    /// The axis-aligned bounds of the node's rectangle on the canvas.
    Rect WorldBounds() const;
    /// The pivot on the canvas.
    Vec2 WorldPosition() const;
    /// Moves the node (through anchoredPosition) so that its pivot lands on `canvasPoint`.
    void SetWorldPosition(Vec2 canvasPoint);
    /// Whether a canvas point falls inside the node's (possibly turned) rectangle.
    bool ContainsWorldPoint(Vec2 canvasPoint) const;
    /// The product of the alphas from the root down to this node.
    float WorldAlpha() const;

    /// Adds a behaviour, constructed from `args`; its Awake and OnEnable run at once when the node is
    /// active (after the build when a template or scene is building). The reference lives as long as
    /// the node.
    template <typename T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "AddBehaviour takes a Behaviour");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *owned;
        AttachBehaviour(std::move(owned));
        return added;
    }
    /// The first behaviour of type T on this node, or null.
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) {
                return found;
            }
        }
        return nullptr;
    }
    /// The first behaviour of type T on this node or below, in tree order; inactive nodes are skipped
    /// unless asked for.
    template <typename T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetBehaviour<T>()) {
            return found;
        }
        for (const auto& child : children) {
            if (T* found = child->GetBehaviourInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t BehaviourCount() const { return behaviours.size(); }
    Behaviour& BehaviourAt(std::size_t index) const { return *behaviours.at(index); }

  private:
    friend class World;
    friend class SceneManager;

    void AttachBehaviour(std::unique_ptr<Behaviour> behaviour);
    std::vector<std::unique_ptr<Node>>& SiblingList() const;

    World& world;
    std::string name;
    Node* parent = nullptr;  // the owner, which outlives this node; null for a root
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
    std::vector<std::string> tags;
    RectTransform transform;
    SceneId scene = NO_SCENE;  // meaningful on roots only
    int drawLayer = 0;
    bool activeSelf = true;
    bool destroying = false;
};

}  // namespace glyphora
