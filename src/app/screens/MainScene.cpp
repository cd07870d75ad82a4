#include "app/screens/MainScene.h"

#include "app/loading/Loader.h"
#include "app/screens/MainScreenPlaceholder.h"
#include "data/packs/PacksDataManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/views/ViewGraph.h"
#include "engine/views/ViewRegistry.h"
#include "ui/base/BaseDialog.h"

namespace glyphora {
namespace {

// Moves the view graph to the main screen once the scene has woken, unless the guard found nothing
// to show.
class MainSceneStart final : public Behaviour {
protected:
    void Start() override {
        if (!PacksDataManager::Instance().Packs().empty()) {
            BaseDialog::ShowInternal(MainScene::SCREEN_NAME);
        }
    }
};

}  // namespace

void MainScene::Register(SceneManager& scenes, ViewRegistry& views, ApplicationEvents& application) {
    scenes.Register(std::string(SCENE_NAME), [&views, &application](World& world) {
        world.CreateNode("Loader").AddBehaviour<Loader>();
        Node& canvas = world.CreateNode("MainCanvas");
        canvas.AddBehaviour<Canvas>();
        Node& screen = world.CreateNode(std::string(SCREEN_NAME), &canvas);
        MainScreenPlaceholder::Build(screen);
        views.Add(screen, "Popups", std::string(SCREEN_NAME));
        screen.AddBehaviour<MainScreenPlaceholder>(application);
        views.Graph(BaseDialog::ControllerName)
            .AddNode(std::string(SCREEN_NAME), {{"Popups", std::string(SCREEN_NAME)}});
        canvas.AddBehaviour<MainSceneStart>();
    });
}

}  // namespace glyphora
