#include <gtest/gtest.h>

#include "PlayTestSupport.h"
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

using PlayThroughTest = PlayTest;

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
