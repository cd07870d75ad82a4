/*
 * Queues requests to open and close named scenes and carries them out when RunPending is called.
 * Each request shares its state object with the operation handed to the caller, which is how the
 * outcome gets back. Building gives the scene a fresh id, runs its builder while new roots are
 * assigned to that id, and destroys those roots again if the builder throws a standard exception.
 * Closing destroys the roots that carry the id, then drops the entry.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"

namespace glyphora {

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders[std::move(name)] = std::move(builder);
}

SceneOperation SceneManager::Open(std::string name, SceneOpenMode mode) {
    // Builders can be replaced but are not removed, so a name that passes here is still found when
    // Build looks it up.
    if (builders.find(name) == builders.end()) {
        Log::Error("Scene \"" + name + "\" is not registered");
        auto failed =
            std::make_shared<SceneOperation::State>(SceneOperation::State{std::move(name), true, false});
        return SceneOperation(failed);
    }
    return Queue(mode == SceneOpenMode::Single ? RequestKind::OpenSingle : RequestKind::OpenAdditive,
                 std::move(name));
}

SceneOperation SceneManager::Close(std::string name) {
    return Queue(RequestKind::Close, std::move(name));
}

SceneOperation SceneManager::Queue(RequestKind kind, std::string name) {
    auto state =
        std::make_shared<SceneOperation::State>(SceneOperation::State{std::move(name), false, false});
    pending.push_back({kind, state});
    return SceneOperation(state);
}

bool SceneManager::IsOpen(std::string_view name) const {
    return std::any_of(open.begin(), open.end(),
                       [name](const OpenScene& scene) { return scene.name == name; });
}

std::vector<std::string> SceneManager::OpenSceneNames() const {
    std::vector<std::string> names;
    for (const OpenScene& scene : open) {
        names.push_back(scene.name);
    }
    return names;
}

std::string SceneManager::ActiveSceneName() const {
    const auto found =
        std::find_if(open.begin(), open.end(), [this](const OpenScene& scene) { return scene.id == active; });
    return found == open.end() ? std::string() : found->name;
}

void SceneManager::RunPending() {
    // Requests made while these run (by hooks of the new nodes) wait for the next frame.
    std::vector<Request> requests = std::move(pending);
    pending.clear();
    for (Request& request : requests) {
        SceneOperation::State& state = *request.state;
        if (request.kind == RequestKind::Close) {
            Close(state.scene, state);
        } else if (request.kind == RequestKind::OpenAdditive && IsOpen(state.scene)) {
            // Decided only now, because earlier requests of the same batch count: of two additive
            // openings of one name queued together, the second fails if the first succeeded.
            Log::Error("Scene \"" + state.scene + "\" is already open");
        } else {
            state.succeeded = Build(state.scene, request.kind == RequestKind::OpenSingle);
        }
        // Set before the event is raised, so listeners already see the operation as finished.
        state.done = true;
        if (state.succeeded && request.kind != RequestKind::Close) {
            sceneOpened.Raise(state.scene);
        }
    }
}

bool SceneManager::Build(const std::string& name, bool single) {
    // The old scenes go before the builder runs, so a single opening whose builder fails leaves no
    // scene open.
    if (single) {
        DestroyRoots([](SceneId scene) { return scene != PERSISTENT_SCENE; });
        open.clear();
        active = NO_SCENE;
    }
    const SceneId id = nextId++;
    // Listed before the builder runs, so IsOpen already answers true for this scene from inside
    // it.
    open.push_back({id, name});
    if (single || active == NO_SCENE) {
        active = id;
    }
    // Copied: the builder may register scenes.
    const SceneBuilder builder = builders.at(name);
    bool built = true;
    building = id;
    {
        World::LifecycleBatch batch(world);
        try {
            builder(world);
        } catch (const std::exception& error) {
            Log::Error("Building scene \"" + name + "\" failed: " + error.what());
            built = false;
            // Deactivated inside the batch, so the half-built nodes never wake up.
            for (const auto& root : world.roots) {
                if (root->scene == id) {
                    root->activeSelf = false;
                }
            }
        }
    }
    // Reset only after the batch's scope has ended, so roots created while it closes still join
    // this scene.
    building = NO_SCENE;
    if (!built) {
        DestroyRoots([id](SceneId scene) { return scene == id; });
        Forget(id);
    }
    return built;
}

void SceneManager::Close(const std::string& name, SceneOperation::State& state) {
    const auto found = std::find_if(open.begin(), open.end(),
                                    [&name](const OpenScene& scene) { return scene.name == name; });
    if (found == open.end()) {
        Log::Warning("Scene \"" + name + "\" cannot be closed: it is not open");
        return;
    }
    const SceneId id = found->id;
    DestroyRoots([id](SceneId scene) { return scene == id; });
    Forget(id);
    state.succeeded = true;
}

void SceneManager::Forget(SceneId id) {
    std::erase_if(open, [id](const OpenScene& scene) { return scene.id == id; });
    if (active == id) {
        // Entries are in opening order: with scenes 3, 4 and 5 open and 4 active, forgetting 4
        // makes 3 active.
        active = open.empty() ? NO_SCENE : open.front().id;
    }
}

void SceneManager::DestroyRoots(const std::function<bool(SceneId)>& doomed) {
    // Collected first, since destroying a node may change world.roots under the loop. The
    // references let a victim that disappeared along with an earlier one be skipped.
    std::vector<Ref<Node>> victims;
    for (const auto& root : world.roots) {
        if (doomed(root->scene)) {
            victims.emplace_back(*root);
        }
    }
    for (const Ref<Node>& victim : victims) {
        if (Node* node = victim.Get()) {
            world.DestroyNow(*node);
        }
    }
}

}  // namespace glyphora
