#include "app/AutoPlayer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/PackPlayGesture.h"
#include "core/model/LevelData.h"
#include "data/packs/PacksDataManager.h"
#include "engine/node/Node.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/GameBoard.h"
#include "game/screen/GameDialog.h"
#include "services/ads/AdOverlayPresentation.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/CompletePackDialog.h"
#include "ui/main/MainDialog.h"

namespace glyphora {
namespace {

// Frames a hand rests between gestures; the board also needs its populate delay and the cells' entry.
constexpr int SETTLE_FRAMES = 20;
constexpr int LEVEL_OPEN_FRAMES = 90;

Node* FindNamed(Node& node, std::string_view name) {
    if (node.Name() == name && node.GetBehaviour<Button>() != nullptr) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Node* found = FindNamed(node.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(Game& game, int levels, std::ostream& out) : game(game), levels(levels), out(out) {}

void AutoPlayer::Step() {
    if (finished) {
        return;
    }
    if (solved >= levels) {
        Finish("done");
        return;
    }
    if (!queued.empty()) {
        game.Input().Push(queued.front());
        queued.pop_front();
        return;
    }
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    const double now = game.GetClock().GameTime();
    if (now - lastProgress > STUCK_SECONDS) {
        Finish("stuck");
        return;
    }
    if (TouchBlocker::IsLocked()) {
        return;
    }
    // A full-screen ad: watched until it may be closed, then closed with its button.
    const Node* adRoot = game.GetWorld().Find("AdOverlay");
    if (FullScreenAdOverlay* ad =
            adRoot != nullptr ? adRoot->GetBehaviourInChildren<FullScreenAdOverlay>() : nullptr) {
        lastProgress = now;
        if (Node* close = ad->CanClose() ? FindNamed(ad->GetNode(), "Close") : nullptr) {
            QueueClick(*close);
            Wait(SETTLE_FRAMES);
        }
        return;
    }
    PopupManager& popups = game.Popups();
    if (popups.IsAnyVisible()) {
        const Popup* top = popups.LastShown();
        if (top == nullptr || top->State() != Visibility::Shown) {
            return;
        }
        if (top->Name() == EndGameDialog::POPUP_NAME) {
            OnLevelEnd();
        } else if (top->Name() == CompletePackDialog::POPUP_NAME) {
            OnPackComplete();
        } else {
            // Whatever else a player meets on the way (a rating question, a pack's completion) is
            // dismissed as the back key would.
            game.GetEngine().Application().NotifyBackKey();
            Wait(SETTLE_FRAMES);
        }
        return;
    }
    if (tutorialHand.Step()) {
        lastProgress = now;
        Wait(SETTLE_FRAMES);
        return;
    }
    if (game.IsFullyShown(GameDialog::VIEW_NAME)) {
        OnGameScreen();
    } else if (game.IsFullyShown(MainDialog::VIEW_NAME)) {
        OnMainScreen();
    }
}

void AutoPlayer::OnMainScreen() {
    const PackData* pack = PackInProgress();
    const MainDialog* main = MainDialog::Instance();
    if (pack == nullptr) {
        Finish("no pack left");
        return;
    }
    if (main == nullptr || main->packTiles == nullptr || main->scrollRect == nullptr) {
        return;
    }
    startProgress.try_emplace(pack->Id, pack->CurrentLevel);
    const PackPlayGesture gesture = GestureTowardsPlaying(pack->Id);
    queued.insert(queued.end(), gesture.events.begin(), gesture.events.end());
    Wait(SETTLE_FRAMES);
}

void AutoPlayer::OnGameScreen() {
    GameDialog* screen = GameDialog::Instance();
    GameGrid* grid = Board();
    if (screen == nullptr || grid == nullptr || !screen->levelData || screen->IsDailyGame()) {
        return;
    }
    const double now = game.GetClock().GameTime();
    if (levelPack != screen->packId) {
        const PackData* pack = PacksDataManager::GetPack(screen->packId);
        levelPack = screen->packId;
        levelNumber = pack != nullptr ? pack->CurrentLevel + 1 : 0;
        levelStart = now;
        lastProgress = now;
        Wait(LEVEL_OPEN_FRAMES);
        return;
    }
    const GameBoard* board = screen->gameGrid.Get();
    if (board == nullptr || board->IsSolved()) {
        return;
    }
    const std::vector<std::u16string> found = board->GetFoundWords();
    for (const LevelWord& word : screen->levelData->Words()) {
        if (std::find(found.begin(), found.end(), word.Word()) != found.end()) {
            continue;
        }
        bool first = true;
        Vec2 last;
        for (const Letter& letter : word.Letters()) {
            const GameCellBase* cell = grid->CellAt(letter.Position().X(), letter.Position().Y());
            if (cell == nullptr) {
                return;
            }
            last = cell->GetNode().WorldBounds().Center();
            queued.push_back({first ? InputEventType::PointerDown : InputEventType::PointerMove, last, {}});
            if (first) {
                // The press frame casts no ray: the trace starts on the next one.
                queued.push_back({InputEventType::PointerMove, last, {}});
            }
            first = false;
        }
        queued.push_back({InputEventType::PointerUp, last, {}});
        lastProgress = now;
        Wait(SETTLE_FRAMES);
        return;
    }
}

void AutoPlayer::OnLevelEnd() {
    const GameDialog* screen = GameDialog::Instance();
    if (!levelPack.empty() && screen != nullptr && screen->levelData) {
        ++solved;
        ++played[levelPack];
        nlohmann::ordered_json line = {{"pack", levelPack},
                                       {"level", levelNumber},
                                       {"boardSize", screen->levelData->GridDimen()},
                                       {"words", screen->levelData->Words().size()},
                                       {"time", game.GetClock().GameTime() - levelStart},
                                       {"outcome", "solved"}};
        out << line.dump() << "\n" << std::flush;
        levelPack.clear();
        lastProgress = game.GetClock().GameTime();
    }
    if (solved >= levels) {
        Finish("done");
        return;
    }
    const Popup* popup = game.Popups().Get(EndGameDialog::POPUP_NAME);
    if (Node* next = popup != nullptr ? FindNamed(popup->GetNode(), "Next") : nullptr) {
        QueueClick(*next);
    }
    Wait(SETTLE_FRAMES);
}

void AutoPlayer::OnPackComplete() {
    // The fact is read to its last part, whose menu button leads back to the main screen.
    const CompletePackDialog* dialog = CompletePackDialog::Instance();
    if (dialog == nullptr || dialog->IsPartChangeRunning()) {
        return;
    }
    lastProgress = game.GetClock().GameTime();
    if (dialog->menuButton != nullptr && dialog->menuButton->IsActiveInHierarchy()) {
        QueueClick(*dialog->menuButton);
    } else if (dialog->nextButton != nullptr && dialog->nextButton->interactable) {
        QueueClick(dialog->nextButton->GetNode());
    }
    Wait(SETTLE_FRAMES);
}

void AutoPlayer::Finish(const std::string& outcome) {
    finished = true;
    const nlohmann::ordered_json summary = {
        {"summary",
         {{"levels", levels}, {"solved", solved}, {"progressSaved", ProgressMatches()}, {"end", outcome}}}};
    out << summary.dump() << "\n" << std::flush;
}

void AutoPlayer::QueueClick(const Node& node) {
    const Vec2 middle = node.WorldBounds().Center();
    queued.push_back({InputEventType::PointerDown, middle, {}});
    queued.push_back({InputEventType::PointerUp, middle, {}});
}

GameGrid* AutoPlayer::Board() const {
    const GameDialog* screen = GameDialog::Instance();
    return screen != nullptr ? screen->GetNode().GetBehaviourInChildren<GameGrid>() : nullptr;
}

bool AutoPlayer::ProgressMatches() const {
    return std::all_of(played.begin(), played.end(), [this](const auto& entry) {
        const PackData* pack = PacksDataManager::GetPack(entry.first);
        const auto start = startProgress.find(entry.first);
        return pack != nullptr && start != startProgress.end() &&
               pack->CurrentLevel == std::min(start->second + entry.second, pack->LevelsAmount);
    });
}

}  // namespace glyphora
