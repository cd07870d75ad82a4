#pragma once

#include <string_view>

namespace glyphora {

class ApplicationEvents;
class SceneManager;
class ViewRegistry;

/// The main scene: the guard Loader, then the main screen (MainDialog), shown when the scene starts
/// unless the guard found no catalogue. `views` and `application` must outlive the scene manager.
class MainScene {
public:
    static constexpr std::string_view SCENE_NAME = "MainScene";

    static void Register(SceneManager& scenes, ViewRegistry& views, ApplicationEvents& application);
};

}  // namespace glyphora
