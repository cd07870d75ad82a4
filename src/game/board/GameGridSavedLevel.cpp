/*
 * Puts a saved level's progress back on a freshly populated board and packs the current progress
 * into a LevelState. Words, hints and extra words are restored by writing the board's lists and
 * cells directly, not by replaying play through CheckWord or the hint buttons. Found cells are
 * marked at once, but their joins are drawn later through delayed calls.
 */
#include "game/board/GameGrid.h"

#include <algorithm>

#include "game/board/GameCellBase.h"

// Rebuilding a saved level in progress, and the level's state as it stands for saving.

namespace glyphora {
namespace {

constexpr double RESTORE_CONNECTION_DELAY = 0.2;
// Must stay longer than the connection delay, so that the refresh sees every join of the word.
constexpr double RESTORE_REFRESH_DELAY = 0.3;

}  // namespace

void GameGrid::RestoreFoundWords(const std::vector<std::u16string>& texts) {
    for (const std::u16string& text : texts) {
        const auto word = std::find_if(levelDataWords.begin(), levelDataWords.end(),
                                       [&](const LevelWord& each) { return each.WordEquals(text); });
        if (word != levelDataWords.end()) {
            foundWords.push_back(text);
            foundLevelWords.push_back(*word);
            std::optional<LetterPosition> previous;
            for (const Letter& letter : word->Letters()) {
                const LetterPosition position = letter.Position();
                if (GameCellBase* cell = CellAt(position.X(), position.Y())) {
                    cell->UpdateStateToFound(true);
                }
                // Both positions are captured by value because the loop moves on before the call
                // runs. The first letter has no previous position, so its call draws nothing.
                Invoke("RestoreConnection", RESTORE_CONNECTION_DELAY,
                       [this, previous, position] { ShowConnection(previous, position); });
                previous = position;
            }
            Invoke("RefreshAllConnectionsView", RESTORE_REFRESH_DELAY,
                   [this] { RefreshAllConnectionsView(); });
        }
        // Stays outside the match test so that a skipped text still uses up its colour and later
        // words keep theirs.
        AdvanceWordColor();
    }
}

void GameGrid::RestoreHints(const std::vector<LetterPosition>& positions) {
    for (const LetterPosition& position : positions) {
        if (GameCellBase* cell = CellAt(position.X(), position.Y())) {
            cell->Hint(true);
        }
    }
}

void GameGrid::RestoreAccidentallyAppearedWords(const std::vector<std::u16string>& texts) {
    for (const std::u16string& text : texts) {
        // Keeps the first occurrence only: A, B, A restores as A, B.
        if (std::find(accidentallyAppearedWords.begin(), accidentallyAppearedWords.end(), text) ==
            accidentallyAppearedWords.end()) {
            accidentallyAppearedWords.push_back(text);
        }
    }
}

void GameGrid::RestoreState(const LevelState& state, bool interactableCells) {
    PopulateGrid(state.levelData, interactableCells);
    RestoreFoundWords(state.levelWords);
    RestoreHints(state.hintedPositions);
    RestoreAccidentallyAppearedWords(state.accidentallyAppearedWords);
}

std::optional<LevelState> GameGrid::CurrentState() const {
    if (!levelData) {
        return std::nullopt;
    }
    // The trace under way and the word being hinted are not passed on, so a restored level does
    // not get them back.
    return LevelState(*levelData, foundWords, GetHintedPositions(), accidentallyAppearedWords);
}

}  // namespace glyphora
