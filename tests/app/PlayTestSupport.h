#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GameTestSupport.h"
#include "app/autoplay/SceneQueries.h"
#include "data/packs/PacksDataManager.h"
#include "engine/input/InputEvent.h"
#include "engine/render/LayoutScaler.h"
#include "engine/ui/Button.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/screen/GameDialog.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/FoundAccidentallyAppearedWordTutorial.h"
#include "game/tutorials/MainScreenTutorial.h"
#include "game/tutorials/PackWordTutorial.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/MainDialog.h"
#include "ui/main/PackTile.h"
#include "ui/main/PackTilesList.h"

namespace glyphora::test {

// The real game through its composition root: the main screen's play opens the level on the game
// screen, with a board built from the composed level.
class PlayTest : public GameTest {
protected:
    void StartOnMainScreen() {
        Start();
        LayoutScaler layout;
        layout.Update(LayoutScaler::REFERENCE_SIZE);
        game->GetWorld().SetCanvasRect(layout.CanvasRect());
        ASSERT_TRUE(RunUntilMainShown());
    }

    // A returning player: every once-only tutorial already shown. Before Start.
    void SeedTutorialsShown() const {
        SeedStore([](PreferenceStore& store) {
            store.SetInt(FirstTutorial::FLAG_KEY, 1);
            store.SetInt(BonusTutorial::FLAG_KEY, 1);
            store.SetInt(MainScreenTutorial::FLAG_KEY, 1);
            store.SetInt(PackWordTutorial::FLAG_KEY, 1);
            store.SetInt(FoundAccidentallyAppearedWordTutorial::FLAG_KEY, 1);
        });
    }

    struct TimedPack {
        std::string id;
        std::string nextId;
        int32_t levels = 0;
    };
    // Every pack before the first time-challenge pack completed; that pack and the one after it, or
    // empty ids when the catalogue has no such pair.
    static TimedPack CompletePacksBeforeTheTimedOne() {
        const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
        const auto found = std::find_if(packs.begin(), packs.end(), [](const PackData& pack) {
            return pack.Type == PackType::TimeChallenge;
        });
        if (found == packs.end() || found + 1 == packs.end()) {
            return {};
        }
        for (auto pack = packs.begin(); pack != found; ++pack) {
            PacksDataManager::SetPackProgress(pack->Id, pack->LevelsAmount, false);
        }
        return {found->Id, (found + 1)->Id, found->LevelsAmount};
    }

    // A press and a release at the middle of `node`, a frame each, as the mouse would give them.
    void Click(const Node& node) {
        const Vec2 middle = node.WorldBounds().Center();
        game->Input().Push({InputEventType::PointerDown, middle, {}});
        Frame();
        game->Input().Push({InputEventType::PointerUp, middle, {}});
        Frame();
    }

    Node* PopupButton(std::string_view popup, std::string_view name) {
        Popup* shown = game->Popups().Get(popup);
        return shown != nullptr ? FindButton(shown->GetNode(), name) : nullptr;
    }
    GameGrid* Board() const {
        const GameDialog* screen = GameDialog::Instance();
        return screen != nullptr ? screen->GetNode().GetBehaviourInChildren<GameGrid>() : nullptr;
    }
    // Where a finger presses a cell: its middle, where its four quarters meet.
    static Vec2 PressPoint(const Node& cell) { return cell.WorldBounds().Center(); }
    // Traces each word of the level: a press on its first letter, a frame, a move per letter, the release.
    void TraceEveryWord() {
        const GameDialog* screen = GameDialog::Instance();
        ASSERT_TRUE(screen != nullptr && screen->levelData.has_value());
        GameGrid* grid = Board();
        ASSERT_NE(grid, nullptr);
        for (const LevelWord& word : screen->levelData->Words()) {
            // A found word's flights block touches for a moment, as they would a player's.
            ASSERT_TRUE(RunUntil([] { return !TouchBlocker::IsLocked(); }));
            bool first = true;
            Vec2 at;
            for (const Letter& letter : word.Letters()) {
                const GameCellBase* cell = grid->CellAt(letter.Position().X(), letter.Position().Y());
                ASSERT_NE(cell, nullptr);
                at = PressPoint(cell->GetNode());
                game->Input().Push(
                    {first ? InputEventType::PointerDown : InputEventType::PointerMove, at, {}});
                Frame();
                if (first) {
                    Frame();
                }
                first = false;
            }
            game->Input().Push({InputEventType::PointerUp, at, {}});
            Frame();
        }
    }

    PackTile* FirstPackTile() const {
        const MainDialog* main = MainDialog::Instance();
        if (main == nullptr || main->packTiles == nullptr) {
            return nullptr;
        }
        for (PackTile* tile : main->packTiles->PackTiles()) {
            if (tile->m_packNumber == 0) {
                return tile;
            }
        }
        return nullptr;
    }
};

}  // namespace glyphora::test
