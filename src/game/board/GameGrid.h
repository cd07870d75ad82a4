#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/LevelData.h"
#include "core/model/LevelState.h"
#include "core/model/LevelWord.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CellTemplates.h"
#include "game/board/Connection.h"
#include "game/board/IPointerListener.h"
#include "services/audio/GameSounds.h"

namespace glyphora {

class ApplicationEvents;
class CurrentWordGridMessage;
class GameCellBase;
class GridLayout;
class Node;
class PlayedLevelAnalyst;
class PointerDispatcher;
class Snarelet;
class SoundPlayer;
class ViewRegistry;

/// The board of one level: one cell view per board cell, laid out by the grid layout on `gridRoot`; the
/// player's drag turned into a selection of orthogonally adjacent cells; the traced word judged on
/// release (a level word found, a level word on other cells, an extra dictionary word paying coins, a
/// non-word); the level's statistics fed; a saved level restored; the hints' automatic selection.
///
/// Input: every frame (Update) it reads the primary pointer the PointerDispatcher left and ray casts at
/// it while held, so it must sit after the dispatch phase, as every behaviour does. The game screen
/// listens to the events below; the board takes no action of its own when the level is solved.
/// Main thread only.
class GameGrid final : public Behaviour, public IPointerListener {
public:
    /// The shortest selection tested as a word.
    static constexpr int32_t MIN_WORD_LENGTH = 3;

    /// What the board calls outside itself. `pointer` and `application` must outlive the board; the
    /// views and the sound player may be null (no messages, no sounds) and must outlive it otherwise.
    struct Services {
        const PointerDispatcher& pointer;
        ApplicationEvents& application;
        ViewRegistry* views = nullptr;
        SoundPlayer* sounds = nullptr;
    };

    explicit GameGrid(Services services);

    // Settings, given by the screen layout before the first level.
    std::string cellTemplate = CellTemplates::GAME_CELL_4_PARTS;
    /// Parent of the cells; carries a GridLayout (added when missing).
    Ref<Node> gridRoot;
    /// Where bonus coins fly (the coin counter); none sends them to the board's centre.
    Ref<Node> animationCoinsTarget;
    std::string defaultBonusCoinTile = BoardTemplates::BONUS_COIN;
    /// Where the pack word's letters fly, and the widget that catches them.
    Ref<Node> snareletObject;
    Ref<Snarelet> snarelet;
    int32_t maxCellWidth = 100;
    int32_t maxCellHeight = 106;
    /// A touch screen: a finger that slides onto the board without a press over it starts a word. With
    /// a mouse (the desktop) moving over the board never selects.
    bool touchInput = false;
    std::string cellClickSoundData{GameSounds::SELECT};
    std::string foundWordSoundData{GameSounds::FOUND_WORD};
    std::string foundPackWordSoundData{GameSounds::PACK_WORD};
    std::string foundAccidentallyAppearedWordSoundData{GameSounds::EXTRA_WORD};
    std::string tryInDifferentWaySoundData{GameSounds::TRY_AGAIN};

    // Events; handlers run on the main thread inside the board's operations.

    /// At the end of a release that accepted a level word.
    Event<> WordFoundEvent;
    /// Right after WordFoundEvent, when that word solved the level.
    Event<> LevelSolvedEvent;
    /// A dictionary word outside the level found for the first time in this level (the traced text).
    Event<const std::u16string&> FoundAccidentallyAppearedWordEvent;
    /// After a hint was spent.
    Event<> HintUsedEvent;
    Event<> PackWordAnimationStartedEvent;
    Event<> ExtraCoinsReceivedAnimationStartedEvent;
    /// After every change worth saving: a level word found, an extra word found, a letter hinted.
    Event<> StateChangedEvent;

    /// Builds the board for `levelData`; an existing board's cells vanish in 0.3 s while the new ones
    /// appear after them. Cells of a board that is not `interactableCells` ignore the pointer.
    void PopulateGrid(const LevelData& levelData, bool interactableCells);
    /// Destroys every cell (playing its disappearance unless `immediate`) and drops the selection;
    /// nothing when there is no board.
    void DestroyExistingCells(bool immediate);

    /// Rebuild a saved level in progress after PopulateGrid, in this order (RestoreState calls all three).
    /// Each restored text takes the next word colour, found or not; unknown texts are skipped.
    void RestoreFoundWords(const std::vector<std::u16string>& texts);
    void RestoreHints(const std::vector<LetterPosition>& positions);
    void RestoreAccidentallyAppearedWords(const std::vector<std::u16string>& texts);
    /// Populates the board for the saved level and restores what it holds.
    void RestoreState(const LevelState& state, bool interactableCells = true);
    /// The level in progress as it stands now; none before the first level.
    std::optional<LevelState> CurrentState() const;

    /// Every level word found (so also a board without words).
    bool IsSolved() const { return foundWords.size() == words.size(); }
    /// Texts of the level words found, in finding order.
    const std::vector<std::u16string>& GetFoundWords() const { return foundWords; }
    const std::vector<LevelWord>& FoundLevelWords() const { return foundLevelWords; }
    /// The extra dictionary words found, in finding order.
    const std::vector<std::u16string>& AccidentallyAppearedWords() const { return accidentallyAppearedWords; }
    /// Cells showing a letter hint, row-major.
    std::vector<LetterPosition> GetHintedPositions() const;
    const std::u16string& PackWord() const { return packWord; }
    /// The board's side; 0 without a board.
    int32_t GridDimen() const { return dimension; }
    /// The cell at row x, column y; null outside the board or without one.
    GameCellBase* CellAt(int32_t x, int32_t y) const;
    /// The traced cells, in trace order; valid until the selection next changes.
    const std::vector<GameCellBase*>& SelectedCells() const { return selectedCells; }
    bool InputInProcess() const { return inputInProcess; }

    /// Selects the word's cells after the current selection and releases (the hints' selection). Acts
    /// only while an input is in process, as during the press on a hint button.
    void SelectWord(const LevelWord& levelWord);
    /// Marks the cell at `position` found and draws the join from `previous` (the tutorial's board).
    void SelectCellForTutorial(LetterPosition position, std::optional<LetterPosition> previous);
    /// Sizes the cells for the board's rectangle (3 × 3 without a board).
    void RefreshGridLayout();
    /// Redraws every cell's path against its neighbours' final joins.
    void RefreshAllConnectionsView();

    /// Letter hint: marks the next letter of the word being hinted (the first unfound word), or finds
    /// the word with its last letter. False, spending nothing, without hints or a letter to mark.
    bool OnLetterBonusClicked();
    /// Word hint: finds the first unfound word without hinted letters (else the first unfound word).
    /// False, spending nothing, without hints or unfound words.
    bool OnWordBonusClicked();
    bool HasHintedLetters(const LevelWord& levelWord) const;
    const std::optional<LevelWord>& WordToHint() const { return wordToHint; }

    /// A press began; `cell` is the cell under it, or null.
    void OnPointerDown(GameCellBase* cell);
    /// The release: tests the traced word.
    void OnPointerUp();

    // IPointerListener: what the cells hand over.
    void OnPointerEnter(GameCellBase& cell) override;
    void OnPointerDown(GameCellBase& cell) override { OnPointerDown(&cell); }
    void OnPointerUp(GameCellBase&) override { OnPointerUp(); }
    void OnPointerExit(GameCellBase&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void AdvanceWordColor();
    bool CheckWord();
    void SelectCell(GameCellBase& cell);
    std::vector<GameCellBase*> GetUnselectedCellsTo(GameCellBase& target) const;
    void DisconnectSelectedCells();
    void ConnectSelectedCells();
    void ShowConnection(std::optional<LetterPosition> from, LetterPosition to);
    AdjacentConnections AdjacencyOf(int32_t x, int32_t y) const;
    void ShowGridMessage(const char* term, const std::u16string& text, int state);
    void PlaySound(const std::string& sound) const;
    void StartPackWordCatch();
    void GrantBonusCoins();
    Node& FlightParent() const;
    void EnterCellUnderPointer(Vec2 position);
    void ResetLevel();

    Services services;
    Subscription pauseSubscription;

    std::vector<Ref<GameCellBase>> cellsList;  // row-major, dimension × dimension
    int32_t dimension = 0;
    std::vector<GameCellBase*> selectedCells;  // cleared whenever the cells they point to go
    std::vector<std::u16string> words;
    std::vector<LevelWord> levelDataWords;
    std::vector<std::u16string> foundWords;
    std::vector<LevelWord> foundLevelWords;
    std::vector<LevelWord> wrongWords;
    std::vector<std::u16string> accidentallyAppearedWords;
    std::u16string packWord;
    std::shared_ptr<PlayedLevelAnalyst> playedLevelAnalyst;
    std::optional<LevelData> levelData;
    std::optional<LevelWord> wordToHint;
    bool inputInProcess = false;
    Ref<CurrentWordGridMessage> currentWordGridMessage;
    Vec2 laidOutSize;
};

}  // namespace glyphora
