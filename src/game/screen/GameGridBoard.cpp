#include "game/screen/GameGridBoard.h"

#include "game/board/GameGrid.h"
#include "game/board/Snarelet.h"

namespace glyphora {

GameGridBoard::GameGridBoard(GameGrid& board) : grid(board) {
    wordFound = board.WordFoundEvent.Subscribe([this] { WordFoundEvent.Raise(); });
    extraWordFound = board.FoundAccidentallyAppearedWordEvent.Subscribe(
        [this](const std::u16string& word) { FoundAccidentallyAppearedWordEvent.Raise(word); });
    hintUsed = board.HintUsedEvent.Subscribe([this] { HintUsedEvent.Raise(); });
    packWordFlight =
        board.PackWordAnimationStartedEvent.Subscribe([this] { PackWordAnimationStartedEvent.Raise(); });
    coinsFlight = board.ExtraCoinsReceivedAnimationStartedEvent.Subscribe(
        [this] { ExtraCoinsReceivedAnimationStartedEvent.Raise(); });
}

void GameGridBoard::PopulateGrid(const LevelData& levelData, bool interactableCells) {
    if (GameGrid* board = grid.Get()) {
        board->PopulateGrid(levelData, interactableCells);
    }
}

void GameGridBoard::DestroyExistingCells(bool immediate) {
    if (GameGrid* board = grid.Get()) {
        board->DestroyExistingCells(immediate);
    }
}

bool GameGridBoard::IsSolved() const {
    const GameGrid* board = grid.Get();
    return board != nullptr && board->IsSolved();
}

std::vector<std::u16string> GameGridBoard::GetFoundWords() const {
    const GameGrid* board = grid.Get();
    return board != nullptr ? board->GetFoundWords() : std::vector<std::u16string>{};
}

std::vector<LetterPosition> GameGridBoard::GetHintedPositions() const {
    const GameGrid* board = grid.Get();
    return board != nullptr ? board->GetHintedPositions() : std::vector<LetterPosition>{};
}

std::vector<std::u16string> GameGridBoard::AccidentallyAppearedWords() const {
    const GameGrid* board = grid.Get();
    return board != nullptr ? board->AccidentallyAppearedWords() : std::vector<std::u16string>{};
}

void GameGridBoard::RestoreFoundWords(const std::vector<std::u16string>& texts) {
    if (GameGrid* board = grid.Get()) {
        board->RestoreFoundWords(texts);
    }
}

void GameGridBoard::RestoreHints(const std::vector<LetterPosition>& positions) {
    if (GameGrid* board = grid.Get()) {
        board->RestoreHints(positions);
    }
}

void GameGridBoard::RestoreAccidentallyAppearedWords(const std::vector<std::u16string>& texts) {
    if (GameGrid* board = grid.Get()) {
        board->RestoreAccidentallyAppearedWords(texts);
    }
}

bool GameGridBoard::IsPackWordFlightInProgress() const {
    const GameGrid* board = grid.Get();
    const Snarelet* catcher = board != nullptr ? board->snarelet.Get() : nullptr;
    return catcher != nullptr && catcher->InProgress();
}

void GameGridBoard::ApplySnareletTutorialMode() {
    GameGrid* board = grid.Get();
    if (Snarelet* catcher = board != nullptr ? board->snarelet.Get() : nullptr) {
        catcher->ApplyTutorialMode();
    }
}

bool GameGridBoard::OnLetterBonusClicked() {
    GameGrid* board = grid.Get();
    return board != nullptr && board->OnLetterBonusClicked();
}

bool GameGridBoard::OnWordBonusClicked() {
    GameGrid* board = grid.Get();
    return board != nullptr && board->OnWordBonusClicked();
}

}  // namespace glyphora
