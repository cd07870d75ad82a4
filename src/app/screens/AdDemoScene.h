#pragma once

#include <string_view>

#include "game/addemo/VideoAdsGameView.h"

namespace glyphora {

class SceneManager;

/// The ad demo's scene (`glyphora --ad-demo`): the host for the sounds and the music, and the demo
/// board on its own canvas. Opened instead of the loading scene; it plays once and then stays on the
/// call to action.
class AdDemoScene {
public:
    static constexpr std::string_view SCENE_NAME = "AdDemoScene";

    /// `services` must outlive the scene manager.
    static void Register(SceneManager& scenes, const VideoAdsGameView::Services& services);
};

}  // namespace glyphora
