#pragma once

#include <string_view>

namespace glyphora {

class ApplicationEvents;
class SceneManager;
class ViewRegistry;

/// The main scene: the guard Loader, then the main screen, shown through the view graph when the scene
/// starts. The back key on the main screen (with no popup up) asks the application to quit. `views` and
/// `application` must outlive the scene manager.
class MainScene {
public:
    static constexpr std::string_view SCENE_NAME = "MainScene";
    /// The main screen's registered name and its node in the view graph.
    static constexpr std::string_view SCREEN_NAME = "Main";

    static void Register(SceneManager& scenes, ViewRegistry& views, ApplicationEvents& application);
};

}  // namespace glyphora
