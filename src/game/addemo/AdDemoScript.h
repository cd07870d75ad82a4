#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/LevelData.h"
#include "engine/math/Geometry.h"

namespace glyphora {

class AnimatorController;

/// What the ad demo plays: its board, the order the hand traces the words in, the title, and the
/// timeline both animators are built from (the hand's path and the board's events share one clock).
struct AdDemoScript {
    /// The board's events, in the order they come.
    static constexpr const char* START_PRESS_EVENT = "StartPressAnimation";
    static constexpr const char* START_UNPRESS_EVENT = "StartUnpressAnimation";
    static constexpr const char* HIDE_GRID_EVENT = "HideGridCells";
    static constexpr const char* TITLE_EVENT = "AnimateTitleShow";
    static constexpr const char* PLAY_NOW_EVENT = "ShowPlayNow";
    /// Both animators wait in their first state until this trigger.
    static constexpr const char* START_TRIGGER = "Need Start";
    static constexpr const char* PLAY_STATE = "Play";

    /// Seconds: the hand's move onto a word's first cell, its stay there before it drags, each step to
    /// the next cell, its stay on the last cell before it lifts, and the pause before the next word.
    static constexpr double APPROACH_SECONDS = 0.5;
    static constexpr double SETTLE_SECONDS = 0.2;
    static constexpr double STEP_SECONDS = 0.22;
    static constexpr double HOLD_SECONDS = 0.2;
    static constexpr double PAUSE_SECONDS = 0.3;
    /// After the last word: the hand goes back to rest, the board clears, the title comes, then the
    /// call to action.
    static constexpr double RETURN_SECONDS = 0.6;
    static constexpr double CLEAR_SECONDS = 0.5;
    static constexpr double TITLE_SECONDS = 1.2;
    static constexpr double PLAY_NOW_HOLD_SECONDS = 3.0;
    /// The press animation's length: the finger reaches the glass at its end.
    static constexpr double PRESS_SECONDS = 0.12;
    /// Seconds between one title letter and the next.
    static constexpr double TITLE_LETTER_SECONDS = 0.03;

    /// A 5 × 5 board fully covered by six words.
    static LevelData Level();
    /// The level's words in the order the hand traces them, each in the order of its letters.
    static const std::vector<int>& TraceOrder();
    /// The title shown in letter cells at the end.
    static std::u16string Title();

    /// The moments of one traced word on the timeline.
    struct Stroke {
        double approach;  // the hand leaves for the first cell
        double press;     // it stands on the first cell: the press begins
        double release;   // it stands on the last cell: the release begins
    };
    struct Timeline {
        std::vector<Stroke> strokes;
        double hideGrid = 0.0;
        double title = 0.0;
        double playNow = 0.0;
        double end = 0.0;
    };
    /// The timeline of words of these lengths.
    static Timeline Plan(const std::vector<std::size_t>& wordLengths);

    /// The hand's path: from `rest` to every cell centre of every word in turn and back, as position
    /// offsets from where the hand's node stands. `cells` are the words' cell centres in that frame.
    static std::shared_ptr<const AnimatorController> HandPath(const std::vector<std::vector<Vec2>>& cells,
                                                              Vec2 rest);
    /// The board's events on the timeline of words of these lengths.
    static std::shared_ptr<const AnimatorController> BoardEvents(const std::vector<std::size_t>& wordLengths);
    /// The picture's press and release: a squeeze with the events VideoAdsHandImage answers.
    static std::shared_ptr<const AnimatorController> HandPress();
};

}  // namespace glyphora
