#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/LetterPosition.h"
#include "engine/node/Ref.h"
#include "game/board/GameGrid.h"
#include "game/tutorials/TutorialOverlay.h"

namespace glyphora {

class TutorialHand;

/// The first tutorial: over the tutorial level, a hand traces the level's second, first and third words
/// on a board of its own that ignores the pointer, each word in the next colour from `startColorIndex`;
/// then a tap dismisses it. Its flag is written when it ends. Main thread only.
class FirstTutorial final : public TutorialOverlay {
public:
    static constexpr std::string_view FLAG_KEY = "IsFirstTutorialShowed";
    static constexpr std::string_view ANALYTICS_NAME = "first";
    static constexpr std::string_view START_TRIGGER = "start tutorial hand animation";
    static constexpr std::string_view DISAPPEAR_TRIGGER = "disappearence";
    static constexpr std::string_view FIRST_START_KEY = "need_show_first_tutorial_on_first_start";
    /// Seconds between two letters of a word, and the pause before the next word.
    static constexpr double LETTER_SECONDS = 0.45;
    static constexpr double WORD_PAUSE_SECONDS = 0.5;

    static bool WasShown();
    static void SetWasShown(bool shown);
    /// Whether the main screen opens the first pack at once on a first start.
    static bool NeedShowOnFirstStart();

    /// Builds the hidden overlay on the game screen `screen`, its board using `board`.
    static FirstTutorial& Build(Node& screen, const GameGrid::Services& board);
    static std::shared_ptr<const AnimatorController> Controller();

    Ref<GameGrid> tutorialGameGrid;
    Ref<Node> tutorialContainer;
    int32_t startColorIndex = 17;
    int32_t currentPositionToHighlight = 0;
    std::vector<LetterPosition> _positionsForTutorial;
    int32_t _lettersInWord = 3;
    bool _isComplete = false;

    void Launch();
    /// The hand's animation at each of its steps: the next letter is found on the board.
    void SelectNextCell();
    void OnTutorialCompleted();
    void OnClick(const PointerEvent& event) override;
    void OnTutorialExit();
    /// Hides a demonstration left unfinished when its screen was left (it starts over when due again).
    void Close() { Hide(); }

protected:
    void Awake() override;

private:
    Vec2 CellPosition(std::size_t index) const;
    void PlaceHand();

    Ref<TutorialHand> hand;
    Ref<Node> tapCaption;
    /// The screen's own board, which the tutorial's board covers.
    Ref<Node> levelBoard;
};

}  // namespace glyphora
