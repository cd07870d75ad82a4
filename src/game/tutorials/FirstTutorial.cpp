/*
 * Plays a scripted demonstration over the game screen, with an animator clip as its clock: named
 * events in the clip drive a hand and the cell selection on a separate small board. Build makes
 * the overlay; Launch resets the progress, collects the letter positions in tracing order and sets
 * the start trigger; the clip's events then call PlaceHand once and SelectNextCell once per
 * letter. Taps count only after OnTutorialCompleted has run, and OnTutorialExit hides the overlay
 * and stores the flag.
 */
#include "game/tutorials/FirstTutorial.h"

#include "config/RCManager.h"
#include "core/generation/composition/LevelCompositionError.h"
#include "core/generation/composition/TutorialLevelComposer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "game/board/GameCellBase.h"
#include "game/board/WordColorFactory.h"
#include "game/tutorials/TutorialHand.h"
#include "game/tutorials/TutorialStateBehaviours.h"
#include "game/tutorials/TutorialSupport.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr const char* SELECT_EVENT = "SelectNextCell";
constexpr const char* PLACE_HAND_EVENT = "PlaceTutorialHand";
constexpr int32_t DEMONSTRATED_LETTERS = 9;
constexpr double FIRST_LETTER_AT = 0.9;
constexpr float BOARD_SIDE = 300.0f;

}  // namespace

bool FirstTutorial::WasShown() {
    return TutorialSupport::IsShown(FLAG_KEY);
}

void FirstTutorial::SetWasShown(bool shown) {
    TutorialSupport::MarkShown(FLAG_KEY, shown);
}

bool FirstTutorial::NeedShowOnFirstStart() {
    return !WasShown() && RCManager::GetBool(FIRST_START_KEY);
}

std::shared_ptr<const AnimatorController> FirstTutorial::Controller() {
    // Built on the first call and shared from then on, so nothing in it may refer to one overlay;
    // Awake ties the event names to an instance.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder builder;
        builder.State("Hidden").Alpha({{0.0, 0.0f}});
        AnimatorControllerBuilder::StateBuilder& demo = builder.State("HandAnimation");
        double last = 0.0;
        for (int32_t step = 0; step < DEMONSTRATED_LETTERS; ++step) {
            // The integer division adds one pause per finished word: letters 0 to 2 fall at 0.9,
            // 1.35 and 1.8, letter 3 at 0.9 + 1.35 + 0.5 = 2.75, and letter 8 at 5.5. The 3 has to
            // agree with _lettersInWord, or the pauses and the colour changes drift apart.
            last = FIRST_LETTER_AT + step * LETTER_SECONDS + (step / 3) * WORD_PAUSE_SECONDS;
            demo.AddEvent(last, SELECT_EVENT);
        }
        // With the last letter at 5.5 the clip lasts 6.1 seconds. The hand is placed at 0.3, ahead
        // of the first selection at 0.9.
        demo.Length(last + 0.6)
            .Alpha({{0.0, 0.0f}, {FADE_IN_SECONDS, 1.0f, Ease::OutQuad}})
            .AddEvent(0.3, PLACE_HAND_EVENT);
        // Loops at full opacity with no transition at its end, so the overlay stays until the
        // disappear trigger is set.
        builder.State("Complete")
            .Length(1.0)
            .Loop()
            .Alpha({{0.0, 1.0f}})
            .AddBehaviour(std::make_shared<FirstTutorialStateBehaviour>());
        builder.State("Disappearence")
            .Length(FADE_OUT_SECONDS)
            .Alpha({{0.0, 1.0f}, {FADE_OUT_SECONDS, 0.0f, Ease::InQuad}})
            .AddBehaviour(std::make_shared<FirstTutorialExitStateBehaviour>());
        builder.Transition("Hidden", "HandAnimation").OnTrigger(std::string(START_TRIGGER));
        builder.Transition("HandAnimation", "Complete").AtEnd();
        builder.Transition("Complete", "Disappearence").OnTrigger(std::string(DISAPPEAR_TRIGGER));
        builder.Transition("Disappearence", "Hidden").AtEnd();
        return builder.Build();
    }();
    return controller;
}

FirstTutorial& FirstTutorial::Build(Node& screen, const GameGrid::Services& board) {
    const StyleSheet style;
    // Looked up before the tutorial's own grid exists, since a later search could return that one
    // instead.
    const GameGrid* levelBoard = screen.GetBehaviourInChildren<GameGrid>(true);
    Node& root = BuildRoot(screen, "FirstTutorial", Controller());
    Bubble(root, {0.5f, 0.5f}, {0.0f, -BOARD_SIDE * 0.5f - 110.0f}, {468.0f, 118.0f},
           Translate("Tutorial/First"));
    Node& container = PinnedNode(root, "Container", {0.5f, 0.5f}, {0.0f, 10.0f}, {BOARD_SIDE, BOARD_SIDE});
    Image& well = AddFill(container, style.palette.surfaceSunken, style.radii.panel);
    well.edgeColor = style.palette.cellEdge;
    well.edgeDepth = 6.0f;
    well.raycastTarget = false;
    Node& boardNode = FillingNode(container, "Board");
    boardNode.Transform().sizeDelta = {-24.0f, -24.0f};
    Node& gridNode = FillingNode(boardNode, "Grid");
    GameGrid& grid = boardNode.AddBehaviour<GameGrid>(GameGrid::Services{board.pointer, board.application});
    grid.gridRoot = gridNode;
    Node& tap = TapCaption(root, {0.5f, 0.5f}, {0.0f, BOARD_SIDE * 0.5f + 70.0f});
    tap.SetActive(false);
    TutorialHand& pointer = TutorialHand::Build(root);

    FirstTutorial& tutorial = root.AddBehaviour<FirstTutorial>();
    tutorial.tutorialGameGrid = grid;
    tutorial.tutorialContainer = container;
    tutorial.hand = pointer;
    tutorial.tapCaption = tap;
    if (levelBoard != nullptr) {
        tutorial.levelBoard = levelBoard->GetNode();
    }
    return tutorial;
}

void FirstTutorial::Awake() {
    TutorialOverlay::Awake();
    OnAnimationEvent(SELECT_EVENT, [this] { SelectNextCell(); });
    OnAnimationEvent(PLACE_HAND_EVENT, [this] { PlaceHand(); });
}

void FirstTutorial::Launch() {
    _isComplete = false;
    currentPositionToHighlight = 0;
    _positionsForTutorial.clear();
    GetNode().SetActive(true);
    if (Node* container = tutorialContainer.Get()) {
        container->SetActive(true);
        // Centred over the level's board, so none of its cells shows around the tutorial's.
        if (const Node* board = levelBoard.Get()) {
            container->SetWorldPosition(board->WorldBounds().Center());
        }
    }
    if (Node* tap = tapCaption.Get()) {
        tap->SetActive(false);
    }
    if (TutorialHand* pointer = hand.Get()) {
        pointer->GetNode().SetActive(false);
    }
    // If composing the level throws, no positions have been collected, so PlaceHand and
    // SelectNextCell return early while the clip still plays on to Complete.
    try {
        const LevelData level = TutorialLevelComposer::ComposeLevelData(
            std::nullopt, [](std::string_view term) { return Translate(term); }, TutorialSupport::Crashes());
        const std::vector<LevelWord>& words = level.Words();
        // Tracing order, not level order: with three-letter words, positions 0 to 2 come from
        // words[1], 3 to 5 from words[0] and 6 to 8 from words[2]. A missing word is skipped.
        for (const std::size_t index : {std::size_t{1}, std::size_t{0}, std::size_t{2}}) {
            if (index < words.size()) {
                for (const Letter& letter : words[index].Letters()) {
                    _positionsForTutorial.push_back(letter.Position());
                }
            }
        }
        if (WordColorFactory* colors = WordColorFactory::Instance()) {
            colors->SetColorIndex(startColorIndex);
        }
        if (GameGrid* grid = tutorialGameGrid.Get()) {
            grid->PopulateGrid(level, false);
        }
    } catch (const LevelCompositionError& error) {
        // Already reported; the overlay still runs its course without a board to trace on.
        Log::Error(std::string("The first tutorial has no board: ") + error.what());
    }
    // Set last, so the positions and the board are ready before the clip's first event.
    SetTrigger(START_TRIGGER);
}

// World point for the hand at a letter; the overlay's centre stands in when the grid, the position
// or the cell is missing.
Vec2 FirstTutorial::CellPosition(std::size_t index) const {
    const GameGrid* grid = tutorialGameGrid.Get();
    if (grid == nullptr || index >= _positionsForTutorial.size()) {
        return GetNode().WorldBounds().Center();
    }
    const LetterPosition& position = _positionsForTutorial[index];
    const GameCellBase* cell = grid->CellAt(position.X(), position.Y());
    if (cell == nullptr) {
        return GetNode().WorldBounds().Center();
    }
    // A little below the letter's middle, so the finger does not hide it.
    const Rect bounds = cell->GetNode().WorldBounds();
    // A 50 by 50 cell at (100, 200) gives (130, 237), to the right of and below its middle at
    // (125, 225).
    return {bounds.x + bounds.width * 0.6f, bounds.y + bounds.height * 0.74f};
}

void FirstTutorial::PlaceHand() {
    if (TutorialHand* pointer = hand.Get(); pointer != nullptr && !_positionsForTutorial.empty()) {
        pointer->GetNode().SetActive(true);
        pointer->PlaceAt(CellPosition(0));
    }
}

// Selects the current letter, then sends the hand on to the next, so the hand travels ahead of the
// selection: at 0.9 letter 0 is selected and the hand leaves for letter 1, due at 1.35. Events
// beyond the last position do nothing.
void FirstTutorial::SelectNextCell() {
    const int32_t i = currentPositionToHighlight;
    if (i < 0 || static_cast<std::size_t>(i) >= _positionsForTutorial.size()) {
        return;
    }
    std::optional<LetterPosition> previous;
    // A word's first letter (i = 0, 3, 6) has no previous cell, so the selection does not run on
    // from the word before; i = 4 gets position 3.
    if (i != 0 && i % _lettersInWord != 0) {
        previous = _positionsForTutorial[static_cast<std::size_t>(i - 1)];
    }
    if (GameGrid* grid = tutorialGameGrid.Get()) {
        grid->SelectCellForTutorial(_positionsForTutorial[static_cast<std::size_t>(i)], previous);
    }
    currentPositionToHighlight = i + 1;
    // Reached after a word's last letter is selected (counts 3, 6 and 9), so the colour index
    // moves on only between words.
    if (currentPositionToHighlight % _lettersInWord == 0) {
        if (WordColorFactory* colors = WordColorFactory::Instance()) {
            colors->SetColorIndex(colors->ColorIndex() + 1);
        }
    }
    if (TutorialHand* pointer = hand.Get()) {
        const std::size_t next = static_cast<std::size_t>(currentPositionToHighlight);
        if (next < _positionsForTutorial.size()) {
            pointer->MoveTo(CellPosition(next), true);
        } else {
            pointer->MoveTo(GetNode().WorldBounds().Center() + Vec2{110.0f, 230.0f});
        }
    }
}

void FirstTutorial::OnTutorialCompleted() {
    _isComplete = true;
    if (Node* tap = tapCaption.Get()) {
        tap->SetActive(true);
    }
}

void FirstTutorial::OnClick(const PointerEvent&) {
    // Once: further taps while it fades are ignored.
    if (_isComplete && InState("Complete")) {
        SetTrigger(DISAPPEAR_TRIGGER);
    }
}

void FirstTutorial::OnTutorialExit() {
    Hide();
    SetWasShown(true);
    TutorialSupport::ReportCompleted(ANALYTICS_NAME);
}

}  // namespace glyphora
