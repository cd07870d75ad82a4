#include "game/tutorials/MainScreenTutorial.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "config/RCManager.h"
#include "data/packs/PacksDataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/TutorialHand.h"
#include "game/tutorials/TutorialStateBehaviours.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/base/DialogHost.h"
#include "ui/main/PackTile.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {

bool MainScreenTutorial::NeedShowOnFirstStart() {
    if (FirstTutorial::WasShown() || TutorialSupport::IsShown(FLAG_KEY)) {
        return false;
    }
    return RCManager::GetBool(FIRST_START_KEY);
}

MainScreenTutorial& MainScreenTutorial::Build(Node& parent) {
    Node& root = BuildRoot(parent, "MainScreenTutorial",
                           AppearWaitDisappear(std::string(APPEAR_TRIGGER), std::string(DISAPPEAR_TRIGGER),
                                               nullptr, std::make_shared<MainMenuDisappearenceBehaviour>()));
    root.SetDrawLayer(DRAW_LAYER);
    Node& content = FillingNode(root, "Container");
    Bubble(content, {0.5f, 1.0f}, {0.0f, -190.0f}, {468.0f, 110.0f}, Translate("Tutorial/Main screen"));
    content.SetActive(false);
    // The hand stands above the tile that is drawn above the overlay.
    TutorialHand& pointer = TutorialHand::Build(root);
    pointer.GetNode().SetDrawLayer(PackTile::PRIORITIZED_DRAW_LAYER + 1);
    MainScreenTutorial& tutorial = root.AddBehaviour<MainScreenTutorial>();
    tutorial.container = content;
    tutorial.hand = pointer;
    return tutorial;
}

void MainScreenTutorial::Show(PackTile& packTile, std::function<void()> onCompleteAction) {
    _packTile = packTile;
    _onCompleteAction = std::move(onCompleteAction);
    playClicked = packTile.OnPlayClickedEvent.Subscribe([this] { PlayClickedListener(); });
    GetNode().SetActive(true);
    if (Node* content = container.Get()) {
        content->SetActive(true);
    }
    packTile.PrioritizeCanvasSorting();
    packTile.StartPlayButtonAnimation();
    handPlaced = false;
    lastButtonMiddle = {};
    SetTrigger(APPEAR_TRIGGER);
    TutorialSupport::MarkShown(FLAG_KEY);
}

void MainScreenTutorial::LateUpdate() {
    // The tile is placed by the list's layout: the hand goes to its play button once it stands there.
    const PackTile* tile = _packTile.Get();
    TutorialHand* pointer = hand.Get();
    if (handPlaced || tile == nullptr || tile->playButton == nullptr || pointer == nullptr) {
        return;
    }
    // The list may still be scrolling the tile into place (its edge effects scale it meanwhile): the
    // hand waits for two frames in a row that agree on the button's middle (its pulse keeps that).
    const Rect button = tile->playButton->GetNode().WorldBounds();
    const Vec2 middle = button.Center();
    const bool settled =
        std::abs(middle.x - lastButtonMiddle.x) < 0.5f && std::abs(middle.y - lastButtonMiddle.y) < 0.5f;
    lastButtonMiddle = middle;
    if (button.width <= 0.0f || !settled) {
        return;
    }
    handPlaced = true;
    // On the button's right end, so the hand leaves its caption readable.
    const float x = middle.x + button.width * 0.32f;
    pointer->PlaceAt({x + 22.0f, button.y + button.height + 150.0f});
    pointer->MoveTo({x, button.y + button.height * 0.7f});
}

void MainScreenTutorial::OnClick(const PointerEvent&) {
    // With only the first pack open the player must press the pack's play button.
    if (!_isDisappearingInProgress && PacksDataManager::LastUnlockedPackIndex() != 0) {
        PlayClickedListener();
    }
}

void MainScreenTutorial::PlayClickedListener() {
    if (_isDisappearingInProgress) {
        return;
    }
    _isDisappearingInProgress = true;
    SetTrigger(DISAPPEAR_TRIGGER);
}

void MainScreenTutorial::OnTutorialExit() {
    if (Node* content = container.Get()) {
        content->SetActive(false);
    }
    if (PackTile* tile = _packTile.Get()) {
        tile->ResetCanvasSortingToDefault();
        tile->StopPlayButtonAnimation();
    }
    playClicked = {};
    _isDisappearingInProgress = false;
    if (auto done = std::exchange(_onCompleteAction, {})) {
        done();
    }
    Hide();
    TutorialSupport::ReportCompleted(ANALYTICS_NAME);
}

}  // namespace glyphora
