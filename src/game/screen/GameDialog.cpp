/*
 * Runs a level from its choice to its end on one screen that each showing reuses. Show turns away
 * completed packs; ShowInternal then stops what the last level left running, chooses the new one,
 * fills the header and starts PopulateRoutine, which builds the board after a delay. Board events
 * come back to the handlers here, which save the level and, once it is solved, start
 * LevelEndRoutine. These steps share packId, _gameState and levelData, so those are set before a
 * routine starts. Screen parts are looked up at each use and skipped when absent.
 */
#include "game/screen/GameDialog.h"

#include "core/generation/composition/LevelCompositionError.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Label.h"
#include "game/board/WordColorFactory.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTimer.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/GameAds.h"
#include "game/screen/GameBoard.h"
#include "game/screen/GameHeader.h"
#include "game/screen/GameNavigation.h"
#include "game/screen/LevelChoice.h"
#include "game/screen/LevelCountdown.h"
#include "game/screen/MoonProgress.h"
#include "game/screen/PauseDialog.h"
#include "game/screen/ResultGameDialog.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/FoundAccidentallyAppearedWordTutorial.h"
#include "game/tutorials/PackWordTutorial.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"
#include "ui/base/DialogHost.h"
#include "ui/base/TouchBlocker.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

Ref<GameDialog>& Created() {
    static Ref<GameDialog> instance;
    return instance;
}

}  // namespace

// Sets the object that Instance returns; until then Show can bring up the view but opens no level
// on it.
void RegisterGameDialog(GameDialog& dialog) {
    Created() = dialog;
}

namespace {

// Returned by reference so that Configure can set the pointer; it is null until then.
CrashReporter*& TutorialCrashReporter() {
    static CrashReporter* reporter = nullptr;
    return reporter;
}

}  // namespace

void GameDialog::Configure(CrashReporter& crashReporter) {
    TutorialCrashReporter() = &crashReporter;
}

GameDialog* GameDialog::Instance() {
    return Created().Get();
}

GameDialog* GameDialog::Show(std::string_view packId, bool preClearCells) {
    // The daily id skips the pack checks, and completion is asked only of a pack that exists.
    if (packId != DAILY_GAME_PACK_ID && PacksDataManager::GetPack(packId) != nullptr &&
        PacksDataManager::IsCompletedPack(packId)) {
        // Its last level is behind it: opening "the next level" would play one past the pack's end.
        GameNavigation::ShowCompletePack(packId);
        return nullptr;
    }
    if (!BaseDialog::ShowInternal(VIEW_NAME)) {
        Log::Error("The game screen is not set up");
        return nullptr;
    }
    GameDialog* dialog = Instance();
    if (dialog != nullptr) {
        // When no level can be composed this returns to the main screen, yet Show still returns
        // the dialog. A non-null result therefore doesn't prove that a level is open.
        dialog->ShowInternal(packId, preClearCells);
    }
    return dialog;
}

void GameDialog::SetBoard(GameBoard& board) {
    gameGrid = board;
}

void GameDialog::ShowInternal(std::string_view shownPackId, bool preClearCells) {
    if (WordColorFactory* colors = WordColorFactory::Instance()) {
        colors->ResetColor();  // every level starts its words at a random colour
    }
    std::optional<LevelState> state = DataManager::LoadLevelState(shownPackId);
    packId = std::string(shownPackId);
    _gameState = packId == DAILY_GAME_PACK_ID ? GameState::Daily : GameState::Regular;
    // Routines of the previous level read the same members and would act on the new level: a
    // populate still waiting would fill the board a second time, a level end would count progress
    // for the wrong pack.
    StopAllRoutines();
    CancelInvoke();
    // A clock left running would report the old level's time as up on the new one.
    if (LevelCountdown* clock = countdown.Get()) {
        clock->Stop();
    }
    CloseLeftoverTutorials();

    std::optional<ChosenLevel> chosen;
    try {
        chosen.emplace(ChooseLevel(packId, state, FirstTutorial::WasShown(), TutorialCrashReporter()));
    } catch (const LevelCompositionError& error) {
        Log::Error(std::string("Level composition failed: ") + error.what());
        // Without level data SaveLevel, the countdown and the populating step all return early.
        levelData.reset();
        MessageDialog::Show(Translate("Titles/Level error"), Translate("Messages/Level error"));
        // Without the main screen's refresh: a tutorial it finds due would open this level again.
        GameNavigation::MoveToMain();
        return;
    }
    // The saved words and hints belong to the saved level only; restoring them onto a newly chosen
    // level would mark words it may not contain.
    if (chosen->source != LevelSource::Saved) {
        state.reset();
    }
    levelData.emplace(chosen->level);

    SetupGameGrid(preClearCells);
    if (GameHeader* header = gameHeader.Get()) {
        header->Reset();
        header->SetGameState(_gameState);
        header->SetTotalValue(static_cast<int32_t>(levelData->Words().size()));
    }
    // The daily game has no pack, so it takes the null paths below: a full moon and the number 1.
    const PackData* pack = IsDailyGame() ? nullptr : PacksDataManager::GetPack(packId);
    if (MoonProgress* packMoon = moon.Get()) {
        // Only solved levels count here, not the one being opened: 5 of 20 gives 0.25. An unknown
        // pack or one without levels shows a full moon, which also avoids dividing by zero.
        const float progress =
            pack == nullptr || pack->LevelsAmount <= 0
                ? 1.0f
                : static_cast<float>(pack->CurrentLevel) / static_cast<float>(pack->LevelsAmount);
        packMoon->SetProgress(IsDailyGame() ? 1.0f : progress);
    }
    // Progress counts solved levels, so with 4 behind the player this is number 5.
    if (Label* label = levelNumber.Get()) {
        label->text = IsDailyGame() || pack == nullptr ? "1" : std::to_string(pack->CurrentLevel + 1);
    }
    if (DailyGameTimer* timer = dailyTimer.Get()) {
        if (IsDailyGame()) {
            timer->ShowAndStart();
        } else {
            timer->Hide();
        }
    }
    // The state is moved into the routine, which takes it by value because it outlives this call;
    // it must not be read here afterwards.
    StartRoutine(PopulateRoutine(std::move(state)));
    if (!IsDailyGame()) {
        StartDueTutorial();
    }
    GameAdRules::RequestBannerForLevel(packId, IsDailyGame());
}

void GameDialog::StartDueTutorial() {
    // At most one of the two is started. When the first tutorial is due but its overlay is absent,
    // the hint tutorial is not tried either.
    if (IsFirstPackUnplayed(packId) && !FirstTutorial::WasShown()) {
        if (FirstTutorial* first = tutorial.Get()) {
            first->Launch();
        }
    } else if (BonusTutorial* hints = bonusTutorial.Get()) {
        hints->ShowIfNeed();
    }
}

void GameDialog::CloseLeftoverTutorials() {
    // A tutorial the player walked away from does not stand over the next level; those shown once
    // stay shown (their flags were written as they started).
    if (FirstTutorial* first = tutorial.Get()) {
        first->Close();
    }
    if (BonusTutorial* hints = bonusTutorial.Get()) {
        hints->Close();
    }
    if (PackWordTutorial* packWord = packWordTutorial.Get()) {
        packWord->Close();
    }
    if (FoundAccidentallyAppearedWordTutorial* coins = extraCoinsTutorial.Get()) {
        coins->Close();
    }
}

// An absent overlay counts as not in progress, so the level end doesn't wait for it.
bool GameDialog::PackWordTutorialInProgress() const {
    const PackWordTutorial* packWord = packWordTutorial.Get();
    return packWord != nullptr && packWord->InProgress();
}

void GameDialog::SetupGameGrid(bool clearCells) {
    GameBoard* board = gameGrid.Get();
    if (board == nullptr) {
        return;
    }
    // The subscriptions of each showing take the place of the previous ones in the same five
    // members; this is also where a board given through SetBoard gets connected.
    wordFound = board->WordFoundEvent.Subscribe([this] { OnFoundWord(); });
    extraWordFound = board->FoundAccidentallyAppearedWordEvent.Subscribe(
        [this](const std::u16string& word) { OnFoundAccidentallyAppearedWord(word); });
    hintUsed = board->HintUsedEvent.Subscribe([this] { OnHintUsed(); });
    packWordFlight = board->PackWordAnimationStartedEvent.Subscribe([this] { OnPackWorAnimationStarted(); });
    coinsFlight = board->ExtraCoinsReceivedAnimationStartedEvent.Subscribe(
        [this] { OnExtraCoinsReceivedAnimationStarted(); });
    if (clearCells) {
        board->DestroyExistingCells(true);
    }
}

Routine GameDialog::PopulateRoutine(std::optional<LevelState> state) {
    co_await WaitForSeconds(POPULATE_DELAY_SECONDS);
    // Looked up after the wait, since board and level are needed as they are now, not as they were
    // when the routine started.
    GameBoard* board = gameGrid.Get();
    if (board == nullptr || !levelData) {
        co_return;
    }
    board->PopulateGrid(*levelData, true);
    // Started only once the board is filled, so the delay above costs the player no time.
    StartCountdownIfTimed();
    if (!state) {
        co_return;
    }
    if (!state->levelWords.empty()) {
        // Restoring works on the cells just built, so it has to follow PopulateGrid.
        board->RestoreFoundWords(state->levelWords);
        if (GameHeader* header = gameHeader.Get()) {
            // The count is set outright instead of added up: four saved words show 4.
            header->SetCurrentValue(static_cast<int32_t>(state->levelWords.size()));
        }
    }
    if (!state->hintedPositions.empty()) {
        board->RestoreHints(state->hintedPositions);
    }
    if (!state->accidentallyAppearedWords.empty()) {
        board->RestoreAccidentallyAppearedWords(state->accidentallyAppearedWords);
    }
    // The last word is saved before the level end clears the state. If the game stopped in
    // between, the restored board is already solved and no further word would trigger the end, so
    // it is started here.
    if (board->IsSolved()) {
        StartLevelEnd();
    }
}

void GameDialog::StartCountdownIfTimed() {
    LevelCountdown* clock = countdown.Get();
    const PackData* pack = IsDailyGame() ? nullptr : PacksDataManager::GetPack(packId);
    if (clock == nullptr || pack == nullptr || pack->Type != PackType::TimeChallenge || !levelData) {
        return;
    }
    // Eight words at 20 seconds each give 160 seconds. Words already found in a restored level are
    // counted too.
    clock->StartCountdown(timeChallengeSecondsPerWord * static_cast<double>(levelData->Words().size()),
                          [this] { OnTimeIsUp(); });
}

void GameDialog::OnMenuClicked() {
    PauseDialog::Show(Translate("Pause dialog title"),
                      Translate(IsDailyGame() ? "Pause dialog daily message" : "Pause dialog message"));
}

void GameDialog::OnLetterBonusClicked() {
    GameBoard* board = gameGrid.Get();
    // The cooldown starts only when a hint was really spent; a refused tap leaves the button
    // ready.
    if (board != nullptr && board->OnLetterBonusClicked()) {
        if (GameHeader* header = gameHeader.Get()) {
            header->StartLetterCooldown();
        }
    }
}

void GameDialog::OnWordBonusClicked() {
    // The daily game offers no word hint, so the board isn't asked.
    if (IsDailyGame()) {
        return;
    }
    GameBoard* board = gameGrid.Get();
    if (board != nullptr && board->OnWordBonusClicked()) {
        if (GameHeader* header = gameHeader.Get()) {
            header->StartWordCooldown();
        }
    }
}

void GameDialog::OpenShop() {
    GameNavigation::ShowShop();
}

void GameDialog::OnTimeIsUp() {
    // A restart plays the level from its start, with the whole time again.
    DataManager::ClearLevelState(packId);
    ResultGameDialog::Show(ResultGameDialog::State::Lose, packId, "", "");
}

void GameDialog::OnFoundWord() {
    if (GameHeader* header = gameHeader.Get()) {
        header->SetCurrentValue(header->CurrentValue() + 1);
    }
    // Saved before the check for the end, so the stored state includes the last word and
    // PopulateRoutine can recognise a solved level.
    SaveLevel();
    if (const GameBoard* board = gameGrid.Get(); board != nullptr && board->IsSolved()) {
        // The level end may wait for flying letters, and the time must not run out meanwhile.
        if (LevelCountdown* clock = countdown.Get()) {
            clock->Stop();
        }
        StartLevelEnd();
    }
}

void GameDialog::OnFoundAccidentallyAppearedWord(const std::u16string& word) {
    // The logged amount is the word's length in UTF-16 units, 5 for a five-letter word.
    AndroidIOSAnalyticsManager::LogExtraCoinsGranted(static_cast<int32_t>(word.size()), packId);
    SaveLevel();
}

void GameDialog::OnHintUsed() {
    SaveLevel();
}

void GameDialog::OnPackWorAnimationStarted() {
    PackWordTutorial* packWord = packWordTutorial.Get();
    // The catcher gets its tutorial look only when the tutorial really opened this time.
    if (packWord != nullptr && packWord->ShowIfNeed()) {
        if (GameBoard* board = gameGrid.Get()) {
            board->ApplySnareletTutorialMode();
        }
    }
}

void GameDialog::OnExtraCoinsReceivedAnimationStarted() {
    if (FoundAccidentallyAppearedWordTutorial* coins = extraCoinsTutorial.Get()) {
        coins->ShowIfNeed();
    }
}

void GameDialog::SaveLevel() {
    const GameBoard* board = gameGrid.Get();
    // The daily game is never saved, so leaving it loses its found words.
    if (IsDailyGame() || board == nullptr || !levelData) {
        return;
    }
    // Each save writes the whole board state, not just the latest change.
    DataManager::SaveLevelState(packId,
                                LevelState(*levelData, board->GetFoundWords(), board->GetHintedPositions(),
                                           board->AccidentallyAppearedWords()));
}

void GameDialog::StartLevelEnd() {
    StartRoutine(LevelEndRoutine());
}

Routine GameDialog::LevelEndRoutine() {
    // The pack word's letters land and, the first time ever, its tutorial is dismissed first.
    while (true) {
        const GameBoard* board = gameGrid.Get();
        const bool flying = board != nullptr && board->IsPackWordFlightInProgress();
        if (!flying && !PackWordTutorialInProgress()) {
            break;
        }
        if (flying) {
            // Requested again in each frame of the flight, but not while only the tutorial is
            // open, since the player has to dismiss it.
            TouchBlocker::RequestDisable();
        }
        co_await NextFrame();
    }
    // Holding its own share keeps the statistics alive to the end of the routine, whatever happens
    // to levelData.
    const std::shared_ptr<PlayedLevelAnalyst> analyst = levelData ? levelData->Analytic() : nullptr;
    if (analyst) {
        analyst->Build();
        analyst->Send();
    }
    if (!IsDailyGame()) {
        const PackData* pack = PacksDataManager::GetPack(packId);
        // Copied before the progress changes; an unknown pack ends like a regular one.
        const PackType type = pack != nullptr ? pack->Type : PackType::Regular;
        // The progress, the clearing of the solved level and the level's record land together: a stop
        // between them would restore the solved level and count it a second time, skipping a level, or
        // keep the level counted without its record.
        DataManager::RunInTransaction([&] {
            PacksDataManager::IncrementPackProgress(packId);
            DataManager::ClearLevelState(packId);
            if (analyst) {
                analyst->Save();
            }
        });
        // The popups come after the transaction because EndGameDialog reads the progress with this
        // level counted.
        if (type == PackType::TimeChallenge) {
            ResultGameDialog::Show(ResultGameDialog::State::Win, packId, "", "");
        } else {
            EndGameDialog::Show(packId, levelData ? levelData->PackWord() : std::u16string());
        }
    } else {
        // The daily finish stores nothing of the player's data; the record lands before its popup.
        if (analyst) {
            analyst->Save();
        }
        if (DailyGameTimer* timer = dailyTimer.Get()) {
            DailyGameManager::FinishDailyLevel(*timer);
        }
    }
    co_await NextFrame();
}

}  // namespace glyphora
