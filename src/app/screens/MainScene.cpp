#include "app/screens/MainScene.h"

#include "app/loading/Loader.h"
#include "data/packs/PacksDataManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "ui/main/MainDialog.h"

namespace glyphora {
namespace {

// Shows the main screen once the scene has woken, unless the guard found nothing to show.
class MainSceneStart final : public Behaviour {
protected:
    void Start() override {
        if (!PacksDataManager::Instance().Packs().empty()) {
            MainDialog::Show(true);
        }
    }
};

}  // namespace

void MainScene::Register(SceneManager& scenes, ViewRegistry& views, ApplicationEvents& application) {
    scenes.Register(std::string(SCENE_NAME), [&views, &application](World& world) {
        world.CreateNode("Loader").AddBehaviour<Loader>();
        Node& canvas = world.CreateNode("MainCanvas");
        canvas.AddBehaviour<Canvas>();
        MainDialog::Build(canvas, views, application);
        canvas.AddBehaviour<MainSceneStart>();
    });
}

}  // namespace glyphora
