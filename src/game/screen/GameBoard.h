#pragma once

#include <string>
#include <vector>

#include "core/model/LetterPosition.h"
#include "engine/event/Event.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class LevelData;

/// What the game screen uses of the board of one level: building and clearing it, what the player has
/// found, restoring a saved level, the hints and the board's events. GameGridBoard puts the GameGrid
/// behind it; the screen's rules are also checked against a small stand-in board. Main thread only.
class GameBoard : public Behaviour {
public:
    /// At the end of a release that accepted a level word.
    Event<> WordFoundEvent;
    /// A dictionary word outside the level found for the first time in this level, with its text.
    Event<const std::u16string&> FoundAccidentallyAppearedWordEvent;
    /// After a hint was spent.
    Event<> HintUsedEvent;
    /// After the pack word's letters started flying to their collector.
    Event<> PackWordAnimationStartedEvent;
    /// After the coins of an extra word started flying.
    Event<> ExtraCoinsReceivedAnimationStartedEvent;

    virtual void PopulateGrid(const LevelData& levelData, bool interactableCells) = 0;
    virtual void DestroyExistingCells(bool immediate) = 0;
    virtual bool IsSolved() const = 0;
    /// The level words found, in finding order.
    virtual std::vector<std::u16string> GetFoundWords() const = 0;
    /// The cells showing a letter hint, in row-major order.
    virtual std::vector<LetterPosition> GetHintedPositions() const = 0;
    /// The extra words found in this level.
    virtual std::vector<std::u16string> AccidentallyAppearedWords() const = 0;
    virtual void RestoreFoundWords(const std::vector<std::u16string>& texts) = 0;
    virtual void RestoreHints(const std::vector<LetterPosition>& positions) = 0;
    virtual void RestoreAccidentallyAppearedWords(const std::vector<std::u16string>& texts) = 0;
    /// True while the pack word's letters are flying.
    virtual bool IsPackWordFlightInProgress() const = 0;
    /// Gives the pack word's catcher its tutorial look (until its catch ends).
    virtual void ApplySnareletTutorialMode() = 0;

    /// The letter hint (see GameGrid::OnLetterBonusClicked): true when a hint was spent.
    virtual bool OnLetterBonusClicked() = 0;
    /// The word hint (see GameGrid::OnWordBonusClicked): true when a hint was spent.
    virtual bool OnWordBonusClicked() = 0;
};

}  // namespace glyphora
