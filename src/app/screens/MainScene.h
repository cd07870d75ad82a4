#pragma once

#include <string_view>

#include "game/board/GameGrid.h"

namespace glyphora {

class ApplicationEvents;
class SceneManager;
class SoundPlayer;
class ViewRegistry;

/// What the main scene's screens are built on; every reference must outlive the scene manager.
struct MainSceneServices {
    ViewRegistry& views;
    ApplicationEvents& application;
    /// The game screen's board: the pointer it ray casts at, the pause, the views, the sounds.
    const GameGrid::Services& board;
    SoundPlayer* sounds = nullptr;
};

/// The main scene: the guard Loader, the daily game's manager, the main screen (MainDialog) and the
/// game screen (GameDialog) with its board messages; the main screen is shown when the scene starts
/// unless the guard found no catalogue.
class MainScene {
public:
    static constexpr std::string_view SCENE_NAME = "MainScene";

    static void Register(SceneManager& scenes, const MainSceneServices& services);
};

}  // namespace glyphora
