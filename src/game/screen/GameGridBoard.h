#pragma once

#include "engine/event/Subscription.h"
#include "engine/node/Ref.h"
#include "game/screen/GameBoard.h"

namespace glyphora {

class GameGrid;

/// The game screen's board: the GameGrid on the same node, its events passed on as they come.
class GameGridBoard final : public GameBoard {
public:
    explicit GameGridBoard(GameGrid& grid);

    void PopulateGrid(const LevelData& levelData, bool interactableCells) override;
    void DestroyExistingCells(bool immediate) override;
    bool IsSolved() const override;
    std::vector<std::u16string> GetFoundWords() const override;
    std::vector<LetterPosition> GetHintedPositions() const override;
    std::vector<std::u16string> AccidentallyAppearedWords() const override;
    void RestoreFoundWords(const std::vector<std::u16string>& texts) override;
    void RestoreHints(const std::vector<LetterPosition>& positions) override;
    void RestoreAccidentallyAppearedWords(const std::vector<std::u16string>& texts) override;
    bool IsPackWordFlightInProgress() const override;
    void ApplySnareletTutorialMode() override;
    bool OnLetterBonusClicked() override;
    bool OnWordBonusClicked() override;

private:
    Ref<GameGrid> grid;
    Subscription wordFound;
    Subscription extraWordFound;
    Subscription hintUsed;
    Subscription packWordFlight;
    Subscription coinsFlight;
};

}  // namespace glyphora
