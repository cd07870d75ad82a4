#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "data/packs/PacksDataManager.h"
#include "engine/input/InputEvent.h"
#include "engine/render/LayoutScaler.h"
#include "engine/ui/Button.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTimer.h"
#include "game/daily/GamesSignInDialog.h"
#include "game/daily/SocialManager.h"
#include "game/screen/GameDialog.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/MainDialog.h"
#include "ui/main/PackTile.h"
#include "ui/main/PackTilesList.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora::test {
namespace {

// The real game through its composition root: the main screen's play opens the level on the game
// screen, with a board built from the composed level.
class PlayThroughTest : public GameTest {
protected:
    void StartOnMainScreen() {
        Start();
        LayoutScaler layout;
        layout.Update(LayoutScaler::REFERENCE_SIZE);
        game->GetWorld().SetCanvasRect(layout.CanvasRect());
        ASSERT_TRUE(RunUntilMainShown());
    }

    // A press and a release at the middle of `node`, a frame each, as the mouse would give them.
    void Click(const Node& node) {
        const Vec2 middle = node.WorldBounds().Center();
        game->Input().Push({InputEventType::PointerDown, middle, {}});
        Frame();
        game->Input().Push({InputEventType::PointerUp, middle, {}});
        Frame();
    }

    // The button of that node name under `node`, the first in tree order.
    static Node* FindButton(Node& node, std::string_view name) {
        if (node.Name() == name && node.GetBehaviour<Button>() != nullptr) {
            return &node;
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            if (Node* found = FindButton(node.Child(i), name)) {
                return found;
            }
        }
        return nullptr;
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
    static Vec2 PressPoint(const Node& cell) {
        return cell.WorldBounds().Center();
    }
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

TEST_F(PlayThroughTest, PlayOnTheFirstPackOpensItsLevelOnTheGameScreen) {
    StartOnMainScreen();
    PackTile* tile = FirstPackTile();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->CurrentState(), PackTile::State::Unlocked);
    ASSERT_NE(tile->playButton, nullptr);
    const std::string packId = tile->PackId();

    Click(tile->playButton->GetNode());
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GameDialog::VIEW_NAME); }));

    const GameDialog* screen = GameDialog::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->packId, packId);
    ASSERT_TRUE(screen->levelData.has_value());
    EXPECT_FALSE(screen->levelData->Words().empty());
    // The board lays its cells out once the screen has populated it.
    ASSERT_TRUE(RunUntil([this] {
        const Node* canvas = game->GetWorld().Find("MainCanvas");
        const GameGrid* grid = canvas != nullptr ? canvas->GetBehaviourInChildren<GameGrid>() : nullptr;
        return grid != nullptr && grid->CellAt(0, 0) != nullptr;
    }));
    EXPECT_EQ(crashes->exceptions.size(), 0u);
}

TEST_F(PlayThroughTest, TheHeadersShopButtonOpensTheCoinShop) {
    StartOnMainScreen();
    Node* canvas = game->GetWorld().Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    Node* shop = FindButton(*canvas, "Shop");
    ASSERT_NE(shop, nullptr);
    Click(*shop);
    EXPECT_TRUE(RunUntil([this] { return game->IsFullyShown(ShopDialog::POPUP_NAME); }));
}

TEST_F(PlayThroughTest, TheDailyGameIsPlayedOnItsClockAndItsTimeReported) {
    StartOnMainScreen();
    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
    ASSERT_FALSE(packs.empty());
    // A player who has solved the six levels the daily game asks for.
    PacksDataManager::SetPackProgress(packs.front().Id, DailyGameManager::SolvedGamesLimit, true);
    Node* panel = game->GetWorld().Find("MainCanvas");
    ASSERT_NE(panel, nullptr);
    Node* play = FindButton(*panel, "Play");  // the daily panel comes first on the screen
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->Path().find("DailyPanel") != std::string::npos) << play->Path();

    Click(*play);
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GamesSignInDialog::POPUP_NAME); }));
    Node* signIn = PopupButton(GamesSignInDialog::POPUP_NAME, "SignIn");
    ASSERT_NE(signIn, nullptr);
    Click(*signIn);
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GameDialog::VIEW_NAME); }));
    const GameDialog* screen = GameDialog::Instance();
    ASSERT_TRUE(screen->IsDailyGame());
    ASSERT_NE(screen->dailyTimer.Get(), nullptr);
    EXPECT_TRUE(screen->dailyTimer.Get()->GetNode().IsActiveSelf());
    ASSERT_TRUE(RunUntil([this] {
        const GameGrid* grid = Board();
        return grid != nullptr && grid->CellAt(0, 0) != nullptr && !TouchBlocker::IsLocked();
    }));
    // The clock counts real time from a second after the level opened.
    ASSERT_TRUE(RunUntil([screen] { return screen->dailyTimer.Get()->SpentTime() > 1.0f; }));
    EXPECT_TRUE(SocialManager::IsAuthenticated());

    TraceEveryWord();
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(CompleteDailyGameDialog::POPUP_NAME); }));
    const std::optional<LeaderboardScore>& score = DailyGameManager::Instance()->CurrentPlayerScore();
    ASSERT_TRUE(score.has_value());
    EXPECT_GE(score->value, 1000);  // at least the second the clock waited
    Node* ok = PopupButton(CompleteDailyGameDialog::POPUP_NAME, "OK");
    ASSERT_NE(ok, nullptr);
    Click(*ok);
    EXPECT_TRUE(RunUntilMainShown());
}

}  // namespace
}  // namespace glyphora::test
