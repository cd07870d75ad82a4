/*
 * Keeps the node tree and delivers the behaviours' hooks. Changes to the tree reach a behaviour
 * through Sync, which compares its awoken and live flags with its present state and calls Awake,
 * OnEnable or OnDisable to match. Inside a LifecycleBatch nodes are only noted, and the end of the
 * outermost batch syncs them. The frame passes walk a list from CollectLive and check each Ref
 * before using it. Destroy merely queues; RunDeferredDestruction passes due nodes to DestroyNow,
 * which runs the last hooks and then frees the subtree.
 */
#include "engine/node/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/log/Log.h"

namespace glyphora {
namespace {

template <typename Visit>
void PreOrder(Node& node, const Visit& visit) {
    visit(node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        PreOrder(node.Child(i), visit);
    }
}

// Takes inactive and disabled behaviours too, unlike CollectLive, since syncing and destruction
// concern them as well.
void CollectSubtreeBehaviours(Node& top, std::vector<Ref<Behaviour>>& out) {
    PreOrder(top, [&out](Node& node) {
        for (std::size_t i = 0; i < node.BehaviourCount(); ++i) {
            out.emplace_back(node.BehaviourAt(i));
        }
    });
}

}  // namespace

World::World(Clock& clock) : clock(clock) {}

World::~World() {
    // DestroyNow erases from roots, so the loop that calls it must not iterate over that vector
    // itself.
    std::vector<Ref<Node>> all;
    for (const auto& root : roots) {
        all.emplace_back(*root);
    }
    for (const Ref<Node>& root : all) {
        if (Node* node = root.Get()) {
            DestroyNow(*node);
        }
    }
    roots.clear();  // whatever the teardown hooks made
}

Node& World::CreateNode(std::string name, Node* parent) {
    auto owned = std::make_unique<Node>(Node::Key{}, *this, std::move(name));
    Node& created = *owned;
    if (parent != nullptr) {
        created.parent = parent;
        parent->children.push_back(std::move(owned));
    } else {
        // Set on roots only; for a child, IsKeptAcrossScenes and Reparent climb to the root to
        // read it.
        created.scene = scenes.SceneForNewRoots();
        roots.push_back(std::move(owned));
    }
    if (batchDepth > 0) {
        batchNodes.emplace_back(created);
    }
    return created;
}

Node* World::Instantiate(std::string_view templateName, Node* parent) {
    const TemplateFactory* found = templates.Find(templateName);
    if (found == nullptr) {
        Log::Error("No template is registered as \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    const TemplateFactory factory = *found;  // the factory may register templates
    // Ends on return, so if this is the outermost batch, the hooks run before the caller receives
    // the pointer.
    LifecycleBatch batch(*this);
    Node& instance = CreateNode(std::string(templateName), parent);
    try {
        factory(instance);
    } catch (const std::exception& error) {
        Log::Error("Template \"" + std::string(templateName) + "\" failed: " + error.what());
        // Sync leaves an unawoken behaviour on an inactive node alone, so the batch's end calls no
        // Awake here and DestroyNow later calls no OnDestroy.
        instance.activeSelf = false;  // inside the batch: nothing wakes up
        Destroy(instance);
        return nullptr;
    }
    return &instance;
}

void World::Destroy(Node& node, double delay) {
    if (delay <= 0.0) {
        destroyQueue.emplace_back(node);
    } else {
        // At game time 10, a delay of 2.5 is due at 12.5. The order number breaks ties between
        // equal due times.
        delayedDestroys.push_back({clock.GameTime() + delay, nextDestroyOrder++, Ref<Node>(node)});
    }
}

void World::KeepAcrossScenes(Node& root) {
    if (root.parent != nullptr) {
        Log::Warning("Only a root node can be kept across scenes: " + root.Path());
        return;
    }
    root.scene = PERSISTENT_SCENE;
}

bool World::IsKeptAcrossScenes(const Node& node) const {
    const Node* top = &node;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    return top->scene == PERSISTENT_SCENE;
}

std::vector<Node*> World::Roots() const {
    std::vector<Node*> list;
    for (const auto& root : roots) {
        list.push_back(root.get());
    }
    return list;
}

Node* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    // For "/Menu/Play", first is "Menu" and rest is "Play"; for "Menu/", rest is empty and the
    // root itself is the answer.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : roots) {
        if (!first.empty() && root->name == first) {
            return rest.empty() ? root.get() : root->Find(rest);
        }
    }
    return nullptr;
}

Node* World::FindWithTag(std::string_view tag) const {
    const std::vector<Node*> all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> found;
    const auto visit = [&](const auto& self, Node& node) -> void {
        // Returning here skips the whole subtree, so the nodes tested below have only active
        // ancestors.
        if (!node.activeSelf || node.destroying) {
            return;
        }
        if (node.HasTag(tag)) {
            found.push_back(&node);
        }
        for (const auto& child : node.children) {
            self(self, *child);
        }
    };
    for (const auto& root : roots) {
        visit(visit, *root);
    }
    return found;
}

std::vector<Ref<Behaviour>> World::CollectLive() const {
    std::vector<Ref<Behaviour>> live;
    const auto visit = [&](const auto& self, const Node& node) -> void {
        if (!node.activeSelf || node.destroying) {
            return;
        }
        for (const auto& behaviour : node.behaviours) {
            if (behaviour->live) {
                live.emplace_back(*behaviour);
            }
        }
        for (const auto& child : node.children) {
            self(self, *child);
        }
    };
    for (const auto& root : roots) {
        visit(visit, *root);
    }
    return live;
}

// Both passes share one snapshot, so its Starts all come before the first Update, and a behaviour
// that these hooks create waits for the next call.
void World::RunStartAndUpdate() {
    const std::vector<Ref<Behaviour>> snapshot = CollectLive();
    for (const Ref<Behaviour>& ref : snapshot) {
        Behaviour* behaviour = ref.Get();
        if (behaviour != nullptr && behaviour->live && !behaviour->started) {
            behaviour->started = true;
            CallHook(*behaviour, &Behaviour::Start, "Start");
        }
    }
    for (const Ref<Behaviour>& ref : snapshot) {
        Behaviour* behaviour = ref.Get();
        // If one Start disables a behaviour before its turn and a later Start enables it again, it
        // is live but not started; its Update waits until its own Start has run.
        if (behaviour != nullptr && behaviour->live && behaviour->started) {
            CallHook(*behaviour, &Behaviour::Update, "Update");
        }
    }
}

void World::RunRoutinesAndTimedCalls() {
    for (const Ref<Behaviour>& ref : CollectLive()) {
        // Destroy only queues, so a routine that destroys its own node leaves this pointer valid
        // for the timed calls.
        if (Behaviour* behaviour = ref.Get()) {
            behaviour->routines.Step(clock, RoutinePhase::Frame);
            behaviour->timedCalls.Step(clock);
        }
    }
}

void World::RunLateUpdate() {
    for (const Ref<Behaviour>& ref : CollectLive()) {
        Behaviour* behaviour = ref.Get();
        if (behaviour != nullptr && behaviour->live && behaviour->started) {
            CallHook(*behaviour, &Behaviour::LateUpdate, "LateUpdate");
        }
    }
}

void World::RunDeferredDestruction() {
    const double now = clock.GameTime();
    std::vector<DelayedDestroy> due;
    // Due requests leave the list before any hook runs. A delayed request made by a hook below
    // waits for a later call of this phase.
    std::erase_if(delayedDestroys, [&](DelayedDestroy& request) {
        if (!TimeReached(now, request.due)) {
            return false;
        }
        due.push_back(std::move(request));
        return true;
    });
    // Several requests can fall due in one frame: one made first but due at 15 goes after one made
    // later but due at 12.
    std::sort(due.begin(), due.end(), [](const DelayedDestroy& a, const DelayedDestroy& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedDestroy& request : due) {
        destroyQueue.push_back(std::move(request.node));
    }
    // Tested again after each node, because hooks may queue more. The Ref is null when the node
    // already went with an earlier request, such as one for its ancestor.
    while (!destroyQueue.empty()) {
        const Ref<Node> next = std::move(destroyQueue.front());
        destroyQueue.pop_front();
        if (Node* node = next.Get()) {
            DestroyNow(*node);
        }
    }
}

void World::RunEndOfFrame() {
    phase = RoutinePhase::EndOfFrame;
    for (const Ref<Behaviour>& ref : CollectLive()) {
        if (Behaviour* behaviour = ref.Get()) {
            behaviour->routines.Step(clock, RoutinePhase::EndOfFrame);
        }
    }
    phase = RoutinePhase::Frame;
}

World::LifecycleBatch::~LifecycleBatch() {
    if (--world.batchDepth > 0) {
        return;
    }
    // Taken out before syncing: the depth is now 0, so hooks run at once, and one of them may open
    // a batch that fills batchNodes again.
    const std::vector<Ref<Node>> held = std::move(world.batchNodes);
    world.batchNodes.clear();
    std::unordered_set<const Node*> heldSet;
    for (const Ref<Node>& ref : held) {
        if (const Node* node = ref.Get()) {
            heldSet.insert(node);
        }
    }
    // A held node under another held node is brought up to date with it, in tree order.
    for (const Ref<Node>& ref : held) {
        Node* node = ref.Get();
        if (node == nullptr) {
            continue;
        }
        // A factory that adds a child to its instance leaves both in the list, and syncing the
        // instance reaches the child. Without this check, a child noted before its parent could
        // wake first.
        bool covered = false;
        for (const Node* step = node->parent; step != nullptr && !covered; step = step->parent) {
            covered = heldSet.count(step) > 0;
        }
        if (!covered) {
            world.SyncSubtree(*node);
        }
    }
}

void World::Sync(Behaviour& behaviour) {
    Node& node = *behaviour.node;
    if (batchDepth > 0) {
        batchNodes.emplace_back(node);
        return;
    }
    if (!behaviour.awoken) {
        if (!node.IsActiveInHierarchy()) {
            return;
        }
        // Awake needs only an active node, even if IsActiveAndEnabled is false. The flag is set
        // before the call so that a Sync made from inside Awake does not call it twice.
        behaviour.awoken = true;
        CallHook(behaviour, &Behaviour::Awake, "Awake");
    }
    // Each hook may change the state again (and sync it itself), so every step re-reads it.
    if (behaviour.IsActiveAndEnabled()) {
        if (!behaviour.live) {
            behaviour.live = true;
            CallHook(behaviour, &Behaviour::OnEnable, "OnEnable");
        }
        return;
    }
    if (behaviour.live) {
        behaviour.live = false;
        CallHook(behaviour, &Behaviour::OnDisable, "OnDisable");
    }
    // OnDisable may have enabled the behaviour again; the nested Sync has then run OnEnable, and
    // routines started there must keep running.
    if (!behaviour.IsActiveAndEnabled()) {
        behaviour.routines.StopAll();
        behaviour.timedCalls.CancelAll();
    }
}

void World::SyncSubtree(Node& node) {
    if (batchDepth > 0) {
        batchNodes.emplace_back(node);
        return;
    }
    std::vector<Ref<Behaviour>> behaviours;
    CollectSubtreeBehaviours(node, behaviours);
    for (const Ref<Behaviour>& ref : behaviours) {
        if (Behaviour* behaviour = ref.Get()) {
            Sync(*behaviour);
        }
    }
}

void World::Reparent(Node& node, Node* newParent) {
    if (newParent == node.parent) {
        return;
    }
    // Under itself or its own descendant, the subtree would own itself and be cut off from the
    // roots.
    if (newParent != nullptr &&
        (newParent == &node || newParent->IsDescendantOf(node) || &newParent->world != this)) {
        Log::Error("Cannot move " + node.Path() + " under " + newParent->Path());
        return;
    }
    if (node.destroying || (newParent != nullptr && newParent->destroying)) {
        Log::Warning("Cannot move " + node.Path() + ": it or its new parent is being destroyed");
        return;
    }
    const Node* top = &node;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    // Read while the node is still linked: a child taken out of a persistent root's tree becomes a
    // persistent root itself.
    const SceneId sceneOfTree = top->scene;

    auto& from = node.SiblingList();
    const auto found = std::find_if(from.begin(), from.end(),
                                    [&node](const auto& sibling) { return sibling.get() == &node; });
    // Ownership moves out before the erase, which would otherwise free the node.
    std::unique_ptr<Node> owned = std::move(*found);
    from.erase(found);
    if (newParent != nullptr) {
        node.parent = newParent;
        newParent->children.push_back(std::move(owned));
    } else {
        node.parent = nullptr;
        node.scene = sceneOfTree;
        roots.push_back(std::move(owned));
    }
    SyncSubtree(node);
}

void World::DestroyNow(Node& node) {
    if (node.destroying) {
        return;
    }
    std::vector<Node*> subtree;
    // The whole subtree is flagged before the first hook, so the tag searches skip its nodes and
    // Reparent refuses to move them.
    PreOrder(node, [&subtree](Node& each) {
        each.destroying = true;
        subtree.push_back(&each);
    });
    std::vector<Ref<Behaviour>> behaviours;
    CollectSubtreeBehaviours(node, behaviours);
    for (const Ref<Behaviour>& ref : behaviours) {
        if (Behaviour* behaviour = ref.Get()) {
            if (behaviour->live) {
                behaviour->live = false;
                CallHook(*behaviour, &Behaviour::OnDisable, "OnDisable");
            }
            behaviour->routines.StopAll();
            behaviour->timedCalls.CancelAll();
        }
    }
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* behaviour = ref.Get();
        if (behaviour != nullptr && behaviour->awoken) {
            CallHook(*behaviour, &Behaviour::OnDestroy, "OnDestroy");
        }
    }
    // Nothing can reach the doomed objects any more, and no hook of theirs is on the stack.
    for (Node* each : subtree) {
        each->ExpireRefs();
        for (const auto& behaviour : each->behaviours) {
            behaviour->ExpireRefs();
        }
    }
    auto& siblings = node.SiblingList();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&node](const auto& sibling) { return sibling.get() == &node; });
    // Holds the subtree until the function returns, so it is freed only after its entry has left
    // the sibling list.
    const std::unique_ptr<Node> doomed = std::move(*found);
    siblings.erase(found);
}

// A std::exception is logged and stops here, so one failing hook does not keep the rest of the
// traversal from running.
void World::CallHook(Behaviour& behaviour, void (Behaviour::*hook)(), const char* hookName) {
    try {
        (behaviour.*hook)();
    } catch (const std::exception& error) {
        Log::Error(std::string(hookName) + " of " + behaviour.node->Path() + " failed: " + error.what());
    }
}

}  // namespace glyphora
