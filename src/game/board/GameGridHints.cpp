#include "game/board/GameGrid.h"

#include <algorithm>

#include "data/player/DataManager.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "game/board/GameCellBase.h"

// The hints' operations on the board: the automatic selection, the letter hint and the word hint.

namespace glyphora {

void GameGrid::SelectWord(const LevelWord& levelWord) {
    DisconnectSelectedCells();
    for (const Letter& letter : levelWord.Letters()) {
        if (GameCellBase* cell = CellAt(letter.Position().X(), letter.Position().Y())) {
            SelectCell(*cell);
        }
    }
    ConnectSelectedCells();
    // A hint tapped from code outside a press still tests its word instead of leaving it selected.
    inputInProcess = true;
    OnPointerUp();
}

bool GameGrid::HasHintedLetters(const LevelWord& levelWord) const {
    return std::any_of(levelWord.Letters().begin(), levelWord.Letters().end(), [&](const Letter& letter) {
        const GameCellBase* cell = CellAt(letter.Position().X(), letter.Position().Y());
        return cell != nullptr && cell->IsHinted();
    });
}

bool GameGrid::OnLetterBonusClicked() {
    if (DataManager::LetterBonusAmount() <= 0) {
        return false;
    }
    if (!wordToHint) {
        for (const LevelWord& word : levelDataWords) {
            const bool found =
                std::any_of(foundLevelWords.begin(), foundLevelWords.end(),
                            [&](const LevelWord& each) { return each.LettersEquals(word.Letters()); });
            if (!found) {
                wordToHint = word;
                break;
            }
        }
        if (!wordToHint) {
            return false;
        }
    }
    const std::vector<Letter>& letters = wordToHint->Letters();
    const auto next = std::find_if(letters.begin(), letters.end(), [&](const Letter& letter) {
        const GameCellBase* cell = CellAt(letter.Position().X(), letter.Position().Y());
        return cell != nullptr && !cell->IsHinted();
    });
    if (next == letters.end()) {
        return false;
    }
    // The spent hint and the screen's save of what it showed (on the events) land together: a stop
    // between them would lose the hint or give it for free.
    DataManager::RunInTransaction([&] {
        if (playedLevelAnalyst) {
            playedLevelAnalyst->LetterBonusUsed();
        }
        DataManager::SetLetterBonusAmount(DataManager::LetterBonusAmount() - 1);
        if (next + 1 == letters.end()) {
            const LevelWord word = *wordToHint;
            SelectWord(word);
            wordToHint.reset();
        } else {
            CellAt(next->Position().X(), next->Position().Y())->Hint(true);
            StateChangedEvent.Raise();
        }
        HintUsedEvent.Raise();
    });
    return true;
}

bool GameGrid::OnWordBonusClicked() {
    if (DataManager::WordBonusAmount() <= 0) {
        return false;
    }
    std::vector<const LevelWord*> candidates;
    for (const LevelWord& word : levelDataWords) {
        const bool found =
            std::any_of(foundLevelWords.begin(), foundLevelWords.end(),
                        [&](const LevelWord& each) { return each.LettersEquals(word.Letters()); });
        if (!found) {
            candidates.push_back(&word);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    const LevelWord* target = candidates.front();
    if (HasHintedLetters(*target)) {
        const auto clean = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const LevelWord* each) { return !HasHintedLetters(*each); });
        if (clean != candidates.end()) {
            target = *clean;
        }
    }
    const LevelWord word = *target;
    // As for the letter hint: the spent hint lands with the save of the word it found.
    DataManager::RunInTransaction([&] {
        HintUsedEvent.Raise();
        if (playedLevelAnalyst) {
            playedLevelAnalyst->WordBonusUsed();
        }
        DataManager::SetWordBonusAmount(DataManager::WordBonusAmount() - 1);
        SelectWord(word);
    });
    return true;
}

}  // namespace glyphora
