#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/node/Node.h"
#include "engine/node/Ref.h"
#include "engine/node/TemplateRegistry.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"

namespace glyphora {

/// The node tree and its lifecycle: owns the root nodes (and through them every node and behaviour),
/// the templates and the scenes; delivers the behaviours' hooks; runs the frame phases that the engine
/// loop calls in order. Every traversal works on a snapshot taken at its start, so hooks may create,
/// move, activate and destroy nodes while it runs: new behaviours join from the next traversal, and
/// destruction waits for the deferred-destruction phase. Main thread only.
class World {
public:
    /// The clock must outlive the World.
    explicit World(Clock& clock);
    /// Destroys every node, delivering OnDisable and OnDestroy.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock& GetClock() const { return clock; }
    TemplateRegistry& Templates() { return templates; }
    SceneManager& Scenes() { return scenes; }

    /// The rectangle the roots are laid out in (layout units; the canvas scaler sets it).
    Rect CanvasRect() const { return canvas; }
    void SetCanvasRect(Rect rect) { canvas = rect; }

    /// A new active node with no behaviours, as the last child of `parent`, or as a root of the scene
    /// being built (else of the active scene) when `parent` is null.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    /// Builds the registered template of that name under `parent` (a root when null); the instance is
    /// named after the template and its hooks run after the factory returns. Null, with an error logged,
    /// for an unknown name or a factory that throws (its half-built node is destroyed unwoken).
    Node* Instantiate(std::string_view templateName, Node* parent = nullptr);
    /// Destroys the node and its subtree in the deferred-destruction phase: of this frame when `delay`
    /// is 0, else of the first frame whose game time has reached now + delay (TimeReached). Repeated
    /// requests are harmless; the earliest wins.
    void Destroy(Node& node, double delay = 0.0);
    /// Keeps a root node, with its subtree, across scene changes. Non-root nodes are refused with a
    /// warning (keep their root instead).
    void KeepAcrossScenes(Node& root);
    bool IsKeptAcrossScenes(const Node& node) const;

    /// The roots in drawing order. Valid until the tree changes.
    std::vector<Node*> Roots() const;
    /// "Root/Child/Grandchild": the first root of that name, then Node::Find.
    Node* Find(std::string_view path) const;
    /// The first node active in the hierarchy that carries the tag, in tree order.
    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;

    // Frame phases, called by the engine loop in this order (docs/architecture.md, "Frame order").
    /// Start of behaviours that have not started, then Update of all, in tree order.
    void RunStartAndUpdate();
    /// Per behaviour in tree order: its due routines, then its due timed calls.
    void RunRoutinesAndTimedCalls();
    void RunLateUpdate();
    /// Frees the nodes whose destruction is due: OnDisable of each behaviour still enabled, then
    /// OnDestroy of each awoken one, both in tree order; requests made by those hooks are carried out
    /// in the same phase.
    void RunDeferredDestruction();
    /// Resumes the routines waiting for the end of the frame (after drawing).
    void RunEndOfFrame();
    RoutinePhase CurrentRoutinePhase() const { return phase; }

    /// While one lives, lifecycle hooks are held back; when the outermost ends, the held-back subtrees
    /// are brought up to date in tree order. Templates and scene builders run inside one.
    class LifecycleBatch {
    public:
        explicit LifecycleBatch(World& world) : world(world) { ++world.batchDepth; }
        ~LifecycleBatch();
        LifecycleBatch(const LifecycleBatch&) = delete;
        LifecycleBatch& operator=(const LifecycleBatch&) = delete;

    private:
        World& world;
    };

private:
    friend class Node;
    friend class Behaviour;
    friend class SceneManager;

    struct DelayedDestroy {
        double due;
        uint64_t order;
        Ref<Node> node;
    };

    void Sync(Behaviour& behaviour);
    void SyncSubtree(Node& node);
    void Reparent(Node& node, Node* newParent);
    void DestroyNow(Node& node);
    void CallHook(Behaviour& behaviour, void (Behaviour::*hook)(), const char* hookName);
    std::vector<Ref<Behaviour>> CollectLive() const;

    Clock& clock;
    Rect canvas{0.0f, 0.0f, 1080.0f, 1920.0f};
    std::vector<std::unique_ptr<Node>> roots;
    TemplateRegistry templates;
    SceneManager scenes{*this};
    std::deque<Ref<Node>> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    uint64_t nextDestroyOrder = 0;
    int batchDepth = 0;
    std::vector<Ref<Node>> batchNodes;
    RoutinePhase phase = RoutinePhase::Frame;
};

}  // namespace glyphora
