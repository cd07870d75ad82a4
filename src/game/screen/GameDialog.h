#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/LevelData.h"
#include "core/model/LevelState.h"
#include "engine/event/Subscription.h"
#include "engine/node/Ref.h"
#include "engine/routine/Routine.h"
#include "game/board/GameGrid.h"
#include "game/screen/GameState.h"
#include "ui/base/BaseDialog.h"

namespace glyphora {

class BonusTutorial;
class CrashReporter;
class DailyGameTimer;
class FirstTutorial;
class FoundAccidentallyAppearedWordTutorial;
class PackWordTutorial;
class GameBoard;
class GameHeader;
class Label;
class LevelCountdown;
class MoonProgress;
class ViewRegistry;

/// The screen a level is played on, for pack levels and the daily game (pack "-1"): it chooses the
/// level (saved in progress, composed, or the daily level), lays out the board, the header with the
/// found-word count and the hint buttons, the pack's moon and the level number; starts the tutorial
/// that is due (the first one on the first pack's first level, else the hint tutorial once) and the
/// pack-word and extra-coins tutorials at the first flights ever; saves the level after
/// every found word, extra word and hint; and, once the last word is found, closes the level: its
/// statistics, the pack's progress, the end popup. Time-challenge levels run against a clock of
/// `timeChallengeSecondsPerWord` per word. Created once, as the view "Game"; every showing reuses it.
/// Main thread only.
class GameDialog final : public BaseDialog {
public:
    static constexpr std::string_view DAILY_GAME_PACK_ID = "-1";
    static constexpr std::string_view VIEW_NAME = "Game";
    static constexpr double POPULATE_DELAY_SECONDS = 0.6;

    /// The crash reporter that the tutorial level's composition reports to; must outlive the screen.
    static void Configure(CrashReporter& crashReporter);

    /// Builds the screen on `node` (a full-screen node of the main scene), makes it the view "Game" of
    /// `views` and the node "Game" of the graph BaseDialog::ControllerName. With `boardServices` the
    /// board (GameGrid) is built in its well, which needs the cell and board templates registered and
    /// the grid messages created; without, a board is given later with SetBoard.
    static GameDialog& Build(Node& node, ViewRegistry& views,
                             const GameGrid::Services* boardServices = nullptr);

    /// Opens a level of `packId` on this screen: `preClearCells` removes the old board at once (from the
    /// main screen), false lets it vanish while the new one builds (from the end popups). A completed
    /// pack has no level left: its completion popup is asked for instead, and null returned.
    static GameDialog* Show(std::string_view packId, bool preClearCells);
    /// The screen once built; null before.
    static GameDialog* Instance();

    std::string packId;
    GameState _gameState = GameState::Regular;
    std::optional<LevelData> levelData;
    Ref<GameBoard> gameGrid;
    Ref<GameHeader> gameHeader;
    Ref<MoonProgress> moon;
    Ref<Label> levelNumber;
    Ref<LevelCountdown> countdown;
    /// The daily level's clock; hidden on pack levels.
    Ref<DailyGameTimer> dailyTimer;
    /// The tutorial overlays of this screen (the first one only with a real board).
    Ref<FirstTutorial> tutorial;
    Ref<BonusTutorial> bonusTutorial;
    Ref<PackWordTutorial> packWordTutorial;
    Ref<FoundAccidentallyAppearedWordTutorial> extraCoinsTutorial;
    double timeChallengeSecondsPerWord = 20.0;

    bool IsDailyGame() const { return _gameState == GameState::Daily; }

    /// Puts `board` on this screen (its events reach the screen from the next opened level on).
    void SetBoard(GameBoard& board);

    void OnMenuClicked();
    void OnBackClick() { HideInternal(); }
    void OnLetterBonusClicked();
    void OnWordBonusClicked();
    void OpenShop();
    /// The time of a time-challenge level ran out.
    void OnTimeIsUp();

    void OnFoundWord();
    void OnFoundAccidentallyAppearedWord(const std::u16string& word);
    void OnHintUsed();
    void OnPackWorAnimationStarted();
    void OnExtraCoinsReceivedAnimationStarted();

    /// Saves the level in progress of a regular game under its pack.
    void SaveLevel();

protected:
    void OnBackPressed() override { OnMenuClicked(); }

private:
    void ShowInternal(std::string_view packId, bool preClearCells);
    void SetupGameGrid(bool clearCells);
    void StartCountdownIfTimed();
    void StartDueTutorial();
    void CloseLeftoverTutorials();
    bool PackWordTutorialInProgress() const;
    Routine PopulateRoutine(std::optional<LevelState> state);
    Routine LevelEndRoutine();
    void StartLevelEnd();

    std::array<Subscription, 5> clicks;
    Subscription wordFound;
    Subscription extraWordFound;
    Subscription hintUsed;
    Subscription packWordFlight;
    Subscription coinsFlight;
};

}  // namespace glyphora
