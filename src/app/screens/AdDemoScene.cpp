/*
 * Registers a scene builder that sets up the host and then the demo board on a canvas node of its
 * own.
 */
#include "app/screens/AdDemoScene.h"

#include <string>

#include "app/loading/HostManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace glyphora {

void AdDemoScene::Register(SceneManager& scenes, const VideoAdsGameView::Services& services) {
    scenes.Register(std::string(SCENE_NAME), [services](World& world) {
        // A host that already exists is reused, so opening the scene does not make a second one.
        if (!HostManager::Initialized()) {
            world.Instantiate(std::string(HostManager::TEMPLATE_NAME));
        }
        Node& canvas = world.CreateNode("AdDemoCanvas");
        canvas.AddBehaviour<Canvas>();
        VideoAdsGameView::Build(canvas, services);
    });
}

}  // namespace glyphora
