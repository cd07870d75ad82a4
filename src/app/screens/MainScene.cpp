/*
 * Registers the callback that fills the main scene's world. It creates the Loader and the daily
 * manager, then one canvas holding both screens and the message layer. MainSceneStart, added last,
 * shows the main screen from its Start, after the callback has built what it needs.
 */
#include "app/screens/MainScene.h"

#include "app/loading/Loader.h"
#include "data/packs/PacksDataManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/views/PopupManager.h"
#include "game/board/CurrentWordGridMessage.h"
#include "game/board/GridMessage.h"
#include "game/daily/DailyGameManager.h"
#include "game/screen/GameDialog.h"
#include "ui/main/MainDialog.h"

namespace glyphora {
namespace {

// Shows the main screen once the scene has woken, unless the guard found nothing to show.
class MainSceneStart final : public Behaviour {
protected:
    void Start() override {
        // An empty catalogue leaves the main screen unshown.
        if (!PacksDataManager::Instance().Packs().empty()) {
            MainDialog::Show(true);
        }
    }
};

}  // namespace

void MainScene::Register(SceneManager& scenes, const MainSceneServices& services) {
    // The struct is copied because the callback runs later; the copy's references still point at
    // the caller's objects.
    scenes.Register(std::string(SCENE_NAME), [services](World& world) {
        world.CreateNode("Loader").AddBehaviour<Loader>();
        world.CreateNode("DailyGameManager").AddBehaviour<DailyGameManager>();
        Node& canvas = world.CreateNode("MainCanvas");
        canvas.AddBehaviour<Canvas>();
        MainDialog::Build(canvas, services.views, services.application);
        GameDialog::Build(world.CreateNode("Game", &canvas), services.views, &services.board);
        // The board's messages sit above both screens and just below the popups.
        Node& messages = world.CreateNode("GridMessages", &canvas);
        messages.Transform().Stretch();
        // One below the popups' layer, so an open popup covers the messages.
        messages.SetDrawLayer(PopupManager::DRAW_LAYER - 1);
        GridMessage::Create(services.views, messages, services.sounds);
        CurrentWordGridMessage::Create(services.views, messages);
        canvas.AddBehaviour<MainSceneStart>();
    });
}

}  // namespace glyphora
