#include "engine/node/World.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace glyphora {

World::World(Clock& clock) : clock(clock) {}

World::~World() {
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
    LifecycleBatch batch(*this);
    Node& instance = CreateNode(std::string(templateName), parent);
    try {
        factory(instance);
    } catch (const std::exception& error) {
        Log::Error("Template \"" + std::string(templateName) + "\" failed: " + error.what());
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

void World::Reparent(Node& node, Node* newParent) {
    if (newParent == node.parent) {
        return;
    }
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
    const SceneId sceneOfTree = top->scene;

    auto& from = node.SiblingList();
    const auto found = std::find_if(from.begin(), from.end(),
                                    [&node](const auto& sibling) { return sibling.get() == &node; });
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

}  // namespace glyphora
