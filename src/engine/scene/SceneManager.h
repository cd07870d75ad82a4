#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/node/SceneId.h"
#include "engine/scene/SceneOperation.h"

namespace glyphora {

class World;

/// Makes the root nodes of a scene: every node the builder creates without a parent belongs to the
/// scene being built. Hooks of the built nodes run once the builder returns.
using SceneBuilder = std::function<void(World& world)>;

enum class SceneOpenMode {
    /// Destroys every root that is not kept across scenes, then builds the scene.
    Single,
    /// Builds the scene beside the open ones.
    Additive,
};

/// Named scenes: sets of root nodes made by a registered builder. Requests are carried out in order at
/// the start of the next frame (before input), so a scene opened in frame N is built, and its
/// operation done, at the start of frame N + 1; its nodes update in that same frame. Owned by the
/// World. Main thread only.
///
/// The active scene receives the roots created outside any build (CreateNode without a parent): it is
/// the scene opened last in Single mode, or else the earliest open one.
class SceneManager {
  public:
    explicit SceneManager(World& world) : world(world) {}
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Registers or replaces the builder of that name.
    void Register(std::string name, SceneBuilder builder);
    /// An unknown name fails at once. Additively opening a scene that is open by then fails.
    SceneOperation Open(std::string name, SceneOpenMode mode = SceneOpenMode::Single);
    /// Destroys the scene's roots; fails when no scene of that name is open by then.
    SceneOperation Close(std::string name);

    bool IsOpen(std::string_view name) const;
    /// In opening order.
    std::vector<std::string> OpenSceneNames() const;
    /// Empty when no scene is open.
    std::string ActiveSceneName() const;

    /// Raised with the scene's name right after it is built and its nodes' hooks have run.
    Event<const std::string&> sceneOpened;

    /// The engine loop calls this at the start of every frame.
    void RunPending();
    /// The scene that a root created now joins.
    SceneId SceneForNewRoots() const { return building != NO_SCENE ? building : active; }

  private:
    enum class RequestKind { OpenSingle, OpenAdditive, Close };

    struct Request {
        RequestKind kind;
        std::shared_ptr<SceneOperation::State> state;
    };

    struct OpenScene {
        SceneId id;
        std::string name;
    };

    SceneOperation Queue(RequestKind kind, std::string name);
    bool Build(const std::string& name, bool single);
    void Close(const std::string& name, SceneOperation::State& state);
    void Forget(SceneId id);
    void DestroyRoots(const std::function<bool(SceneId)>& doomed);

    World& world;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<Request> pending;
    std::vector<OpenScene> open;
    SceneId active = NO_SCENE;
    SceneId building = NO_SCENE;
    SceneId nextId = 1;
};

}  // namespace glyphora
