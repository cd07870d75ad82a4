/*
 * Plays the game through pointer input, from the main screen to a level and back. The tests find a
 * button in the node tree, click its middle, and wait for the next screen or popup to be fully
 * shown before they touch anything on it. Tracing a level needs more: the board must have its
 * cells and the touch lock must be off. The time-challenge tests also prepare pack progress in the
 * data manager and later compare the tiles on the main screen with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayTestSupport.h"
#include "data/packs/PacksDataManager.h"
#include "engine/input/InputEvent.h"
#include "engine/render/LayoutScaler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTimer.h"
#include "game/daily/GamesSignInDialog.h"
#include "game/daily/SocialManager.h"
#include "game/screen/GameBoard.h"
#include "game/screen/GameDialog.h"
#include "game/screen/LevelCountdown.h"
#include "game/screen/ResultGameDialog.h"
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
    // Kept as a string of its own for the comparison after the click has led to another screen.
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
    // Click lasts two frames, while the popup needs longer to appear, so the check has to wait for
    // it.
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
    // The search by name would also accept another button called Play. This stops the test here,
    // with the path it found, if the daily panel no longer comes first.
    ASSERT_TRUE(play->Path().find("DailyPanel") != std::string::npos) << play->Path();

    Click(*play);
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GamesSignInDialog::POPUP_NAME); }));
    // The sign-in popup stands between the daily play button and the game screen, so the level
    // opens only after this click.
    Node* signIn = PopupButton(GamesSignInDialog::POPUP_NAME, "SignIn");
    ASSERT_NE(signIn, nullptr);
    Click(*signIn);
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GameDialog::VIEW_NAME); }));
    const GameDialog* screen = GameDialog::Instance();
    ASSERT_TRUE(screen->IsDailyGame());
    ASSERT_NE(screen->dailyTimer.Get(), nullptr);
    EXPECT_TRUE(screen->dailyTimer.Get()->GetNode().IsActiveSelf());
    // Tracing looks up cells by position and presses them, so it must not begin before the grid
    // has cells and touches get through.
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
    // The wait above let the clock pass 1.0 s before the first word was traced, and the score
    // counts in milliseconds, hence 1000 as the lower bound.
    EXPECT_GE(score->value, 1000);  // at least the second the clock waited
    Node* ok = PopupButton(CompleteDailyGameDialog::POPUP_NAME, "OK");
    ASSERT_NE(ok, nullptr);
    Click(*ok);
    EXPECT_TRUE(RunUntilMainShown());
}

// A returning player who has finished every regular pack before the first time challenge presses its
// play, in each language, and gets its level on its clock; home from the won level, the main screen
// shows what the win changed: the pack's progress, and the next pack open after its last level.
struct TimeChallengeCase {
    const char* language;
    // Chooses between a pack at its first level and one with a single level left to win.
    bool lastLevel;
};

// Adds to the play fixture what a pack further down the list needs: finding its tile by id and
// scrolling its button into reach.
class TimeChallengePlayTest : public PlayTest, public ::testing::WithParamInterface<TimeChallengeCase> {
protected:
    // Reads the list afresh on each call and returns null when no tile has the id. It needs an
    // existing MainDialog, so call it once the main screen has been shown.
    PackTile* TileOf(const std::string& packId) const {
        for (PackTile* tile : MainDialog::Instance()->packTiles->PackTiles()) {
            if (tile->PackId() == packId) {
                return tile;
            }
        }
        return nullptr;
    }

    // Drags the list with a finger until the button stands in the middle of the list, clear of the
    // stacks at its edges; a drag at a time, as far as four tenths of the list, then it settles.
    void DragToMiddle(const Node& button) {
        const Rect view = MainDialog::Instance()->scrollRect->GetNode().WorldBounds();
        const float x = view.Center().x;
        // The bound keeps a button that can't reach the middle, say at the end of the list, from
        // holding the test for ever.
        for (int drag = 0; drag < 20; ++drag) {
            // The distance still to go, limited to 0.3 of the view's height per drag. In a view
            // 1000 high, a button 600 from the middle gives 300, and a second drag of 300 covers
            // the rest if the list follows the finger exactly.
            const float shift = std::clamp(view.Center().y - button.WorldBounds().Center().y,
                                           -view.height * 0.3f, view.height * 0.3f);
            // Within a tenth of the height counts as the middle; an exact match might never come.
            if (std::abs(shift) < view.height * 0.1f) {
                return;
            }
            // Starting half the shift before the middle centres the finger's path on it, so the
            // finger stays within 0.15 of the height from the middle and inside the list.
            const float from = view.Center().y - shift * 0.5f;
            game->Input().Push({InputEventType::PointerDown, {x, from}, {}});
            Frame();
            for (int step = 1; step <= 20; ++step) {
                // The first ten moves cover the whole shift and the last ten repeat its end point,
                // so the finger is at rest when it lifts.
                const float y = from + shift * static_cast<float>(std::min(step, 10)) / 10;
                game->Input().Push({InputEventType::PointerMove, {x, y}, {}});
                Frame();
            }
            game->Input().Push({InputEventType::PointerUp, {x, from + shift}, {}});
            // Half a second for the list to come to rest, because the next round measures the
            // button's position again.
            for (int settle = 0; settle < 30; ++settle) {
                Frame();
            }
        }
    }
};

TEST_P(TimeChallengePlayTest, PlayOpensItsLevelOnItsClockAndHomeShowsTheWin) {
    // The language and the tutorial flags must be set before the game starts. The pack progress
    // below has to wait until after, since it is worked out from the loaded catalogue.
    options.language = GetParam().language;
    SeedTutorialsShown();
    StartOnMainScreen();
    const TimedPack timed = CompletePacksBeforeTheTimedOne();
    ASSERT_FALSE(timed.id.empty());
    const std::string timedId = timed.id;
    const std::string nextId = timed.nextId;
    const int32_t levels = timed.levels;
    // Progress counts finished levels. In a pack of 10, 9 leaves the last level to play and 0
    // leaves the first.
    const int32_t played = GetParam().lastLevel ? levels - 1 : 0;
    PacksDataManager::SetPackProgress(timedId, played, false);
    // The progress was changed while the main screen was already up, so the screen is shown again
    // before its tiles are read.
    MainDialog::Show(true);
    ASSERT_TRUE(RunUntilMainShown());

    PackTile* tile = nullptr;
    // The tile is looked up again on every try, so the pointer kept is the one from the moment the
    // touch lock was off.
    ASSERT_TRUE(RunUntil([&] {
        tile = TileOf(timedId);
        return tile != nullptr && !TouchBlocker::IsLocked();
    }));
    ASSERT_EQ(tile->CurrentState(), PackTile::State::Unlocked);
    ASSERT_NE(tile->playButton, nullptr);
    // Click presses wherever the button's centre lies, even outside the visible list, so the
    // button has to be brought into view first.
    DragToMiddle(tile->playButton->GetNode());
    Click(tile->playButton->GetNode());
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(GameDialog::VIEW_NAME); }));
    const GameDialog* screen = GameDialog::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->packId, timedId);
    ASSERT_TRUE(screen->levelData.has_value());
    EXPECT_FALSE(screen->levelData->Words().empty());
    ASSERT_TRUE(RunUntil([screen] {
        const LevelCountdown* clock = screen->countdown.Get();
        return clock != nullptr && clock->IsRunning();
    }));

    ASSERT_TRUE(RunUntil([this] {
        const GameGrid* grid = Board();
        return grid != nullptr && grid->CellAt(0, 0) != nullptr && !TouchBlocker::IsLocked();
    }));
    TraceEveryWord();
    // Checked apart from the popup, so that a word the trace missed fails here and not as a
    // timeout below.
    ASSERT_TRUE(screen->gameGrid.Get()->IsSolved());
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown(ResultGameDialog::POPUP_NAME); }));
    Node* home = PopupButton(ResultGameDialog::POPUP_NAME, "Home");
    ASSERT_NE(home, nullptr);
    Click(*home);
    ASSERT_TRUE(RunUntilMainShown());
    // Looked up anew, as the earlier pointer dates from before the level was played.
    tile = TileOf(timedId);
    ASSERT_NE(tile, nullptr);
    // One win adds one level: in a pack of 10 the bar goes from 0 to 0.1, or from 0.9 to 1.
    EXPECT_FLOAT_EQ(tile->progressor->Value(), static_cast<float>(played + 1) / static_cast<float>(levels));
    EXPECT_EQ(tile->CurrentState(),
              GetParam().lastLevel ? PackTile::State::Completed : PackTile::State::Unlocked);
    const PackTile* next = TileOf(nextId);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->CurrentState(),
              GetParam().lastLevel ? PackTile::State::Unlocked : PackTile::State::Locked);
    // The tile shows the state and the manager holds it; checking both catches a screen and data
    // that disagree.
    EXPECT_EQ(PacksDataManager::GetPack(nextId)->IsUnlocked, GetParam().lastLevel);
    EXPECT_EQ(crashes->exceptions.size(), 0u);
}

// Both languages with both positions in the pack. Without a name generator GoogleTest numbers the
// cases from 0 in this order.
INSTANTIATE_TEST_SUITE_P(LanguagesAndLevels, TimeChallengePlayTest,
                         ::testing::Values(TimeChallengeCase{"en", false}, TimeChallengeCase{"ru", false},
                                           TimeChallengeCase{"en", true}, TimeChallengeCase{"ru", true}));

}  // namespace
}  // namespace glyphora::test
