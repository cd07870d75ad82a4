/*
 * Defines a scripted demo: a fixed level, the order in which its words are traced, and the
 * animator controllers that play it. Plan turns word lengths into absolute times, and both
 * HandPath and BoardEvents are built from it, so the hand's movement and the board's events agree
 * when the two animators start together. HandPress stands apart: it is driven by triggers and
 * knows nothing of the timeline.
 */
#include "game/addemo/AdDemoScript.h"

#include "engine/animation/AnimatorControllerBuilder.h"
#include "game/addemo/VideoAdsHand.h"
#include "game/addemo/VideoAdsHandImage.h"

namespace glyphora {
namespace {

LevelWord Word(std::u16string text, std::vector<LetterPosition> cells) {
    return LevelWord(std::move(text), cells);
}

constexpr const char* WAIT_STATE = "Wait";
constexpr const char* UP_STATE = "Up";
constexpr const char* PRESSING_STATE = "Pressing";
constexpr const char* DOWN_STATE = "Down";
constexpr const char* RELEASING_STATE = "Releasing";
/// The picture's scale while the finger touches.
constexpr float PRESSED_SCALE = 0.86f;

// Both animators stand still until the board starts them.
AnimatorControllerBuilder::StateBuilder& PlayAfterStart(AnimatorControllerBuilder& builder, double length) {
    builder.State(WAIT_STATE).Length(1.0).Loop();
    // The play state has no transition out, so the script runs once for each start.
    builder.Transition(WAIT_STATE, AdDemoScript::PLAY_STATE).OnTrigger(AdDemoScript::START_TRIGGER);
    return builder.State(AdDemoScript::PLAY_STATE).Length(length);
}

}  // namespace

// Rows from the top, columns from the left:
//   p u z z w
//   m e e l o
//   a g f u r
//   w i n n d
//   p l a y s
LevelData AdDemoScript::Level() {
    // Cells are row then column, in spelling order: the last two of "puzzle", {1, 3} and {1, 2},
    // are the l and the e of the second row. The six words together use each of the 25 cells
    // exactly once, so changing one word means changing its neighbours and the drawing above.
    std::vector<LevelWord> words = {
        Word(u"puzzle", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}}),
        Word(u"words", {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}),
        Word(u"game", {{2, 1}, {2, 0}, {1, 0}, {1, 1}}),
        Word(u"fun", {{2, 2}, {2, 3}, {3, 3}}),
        Word(u"win", {{3, 0}, {3, 1}, {3, 2}}),
        Word(u"play", {{4, 0}, {4, 1}, {4, 2}, {4, 3}}),
    };
    return LevelData(5, std::move(words), u"", nullptr);
}

const std::vector<int>& AdDemoScript::TraceOrder() {
    // Indices into the word list of Level: game, puzzle, words, fun, play, win. Reordering the
    // words there changes what these numbers trace.
    static const std::vector<int> order = {2, 0, 1, 3, 5, 4};
    return order;
}

std::u16string AdDemoScript::Title() {
    return u"glyphora";
}

AdDemoScript::Timeline AdDemoScript::Plan(const std::vector<std::size_t>& wordLengths) {
    Timeline timeline;
    double time = PAUSE_SECONDS;
    for (const std::size_t length : wordLengths) {
        Stroke stroke;
        stroke.approach = time;
        stroke.press = time + APPROACH_SECONDS;
        // A word of n letters needs n - 1 moves, so "game" takes 3 steps. The check for 0 matters
        // because the length is unsigned and 0 - 1 would wrap to a huge number.
        const double steps = length > 0 ? static_cast<double>(length - 1) : 0.0;
        stroke.release = stroke.press + PRESS_SECONDS + SETTLE_SECONDS + steps * STEP_SECONDS + HOLD_SECONDS;
        timeline.strokes.push_back(stroke);
        // The next approach waits until the finger has lifted, which takes PRESS_SECONDS after the
        // release, and then for the pause.
        time = stroke.release + PRESS_SECONDS + PAUSE_SECONDS;
    }
    // The time already includes the pause after the last stroke, so the hand is back at rest
    // PAUSE_SECONDS before the grid is hidden.
    timeline.hideGrid = time + RETURN_SECONDS;
    timeline.title = timeline.hideGrid + CLEAR_SECONDS;
    timeline.playNow = timeline.title + TITLE_SECONDS;
    timeline.end = timeline.playNow + PLAY_NOW_HOLD_SECONDS;
    return timeline;
}

// Builds the hand's position keys, one group per word in the order given. The positions must be in
// the same space as the rest point, since they are used together as offsets of one node.
std::shared_ptr<const AnimatorController> AdDemoScript::HandPath(const std::vector<std::vector<Vec2>>& cells,
                                                                 Vec2 rest) {
    std::vector<std::size_t> lengths;
    for (const auto& word : cells) {
        lengths.push_back(word.size());
    }
    const Timeline timeline = Plan(lengths);
    std::vector<Key<Vec2>> keys = {{0.0, rest}};
    Vec2 at = rest;
    for (std::size_t w = 0; w < cells.size(); ++w) {
        const Stroke& stroke = timeline.strokes[w];
        if (cells[w].empty()) {
            // An empty word adds no keys but keeps its slot in the timeline, so the later words
            // still match their strokes by index.
            continue;
        }
        // Repeats the position the hand already has. Without this key it would drift towards the
        // next word from the end of the last one instead of waiting for the approach.
        keys.push_back({stroke.approach, at});
        keys.push_back({stroke.press, cells[w].front(), Ease::InOutCubic});
        double time = stroke.press + PRESS_SECONDS + SETTLE_SECONDS;
        // Holds the hand on the first letter while the finger goes down and settles. The last
        // letter is then reached HOLD_SECONDS before the release that Plan computed, so a change
        // to the timing here must be made there too.
        keys.push_back({time, cells[w].front()});
        for (std::size_t c = 1; c < cells[w].size(); ++c) {
            time += STEP_SECONDS;
            keys.push_back({time, cells[w][c], Ease::InOutSine});
        }
        at = cells[w].back();
    }
    const double leave = timeline.strokes.empty() ? 0.0 : timeline.strokes.back().release + PRESS_SECONDS;
    // Keeps the hand on the last letter until the finger has lifted; only then does it travel back
    // to rest.
    keys.push_back({leave, at});
    keys.push_back({leave + RETURN_SECONDS, rest, Ease::InOutCubic});
    AnimatorControllerBuilder builder;
    PlayAfterStart(builder, timeline.end).PositionOffset(keys);
    return builder.Build();
}

// The lengths must be those of the words given to HandPath, in the same order, or the presses will
// not fall where the hand is. Both controllers also last until the same timeline end.
std::shared_ptr<const AnimatorController> AdDemoScript::BoardEvents(
    const std::vector<std::size_t>& wordLengths) {
    const Timeline timeline = Plan(wordLengths);
    AnimatorControllerBuilder builder;
    auto& play = PlayAfterStart(builder, timeline.end);
    for (const Stroke& stroke : timeline.strokes) {
        play.AddEvent(stroke.press, START_PRESS_EVENT);
        play.AddEvent(stroke.release, START_UNPRESS_EVENT);
    }
    play.AddEvent(timeline.hideGrid, HIDE_GRID_EVENT);
    play.AddEvent(timeline.title, TITLE_EVENT);
    play.AddEvent(timeline.playNow, PLAY_NOW_EVENT);
    return builder.Build();
}

// Cycles Up, Pressing, Down, Releasing and back to Up. The two resting states loop until a trigger
// arrives, and the two moving states pass on by themselves when their time is over.
std::shared_ptr<const AnimatorController> AdDemoScript::HandPress() {
    const Vec2 up{1.0f, 1.0f};
    const Vec2 down{PRESSED_SCALE, PRESSED_SCALE};
    AnimatorControllerBuilder builder;
    builder.State(UP_STATE).Length(1.0).Loop().Scale({{0.0, up}, {1.0, up}});
    // The press event fires at the end of the shrinking, when the finger has arrived, while the
    // unpress event fires at the very start of the release. Contact is therefore reported only
    // while the finger is fully down.
    builder.State(PRESSING_STATE)
        .Length(PRESS_SECONDS)
        .Scale({{0.0, up}, {PRESS_SECONDS, down, Ease::OutQuad}})
        .AddEvent(PRESS_SECONDS, VideoAdsHandImage::PRESS_EVENT);
    builder.State(DOWN_STATE).Length(1.0).Loop().Scale({{0.0, down}, {1.0, down}});
    builder.State(RELEASING_STATE)
        .Length(PRESS_SECONDS)
        .Scale({{0.0, down}, {PRESS_SECONDS, up, Ease::OutQuad}})
        .AddEvent(0.0, VideoAdsHandImage::UNPRESS_EVENT);
    // A press is taken up only from the Up state. Plan leaves PRESS_SECONDS plus the pause and the
    // approach between a release and the next press, which gives Releasing time to get back there.
    builder.Transition(UP_STATE, PRESSING_STATE).OnTrigger(VideoAdsHand::PRESS_TRIGGER);
    builder.Transition(PRESSING_STATE, DOWN_STATE).AtEnd();
    builder.Transition(DOWN_STATE, RELEASING_STATE).OnTrigger(VideoAdsHand::UNPRESS_TRIGGER);
    builder.Transition(RELEASING_STATE, UP_STATE).AtEnd();
    return builder.Build();
}

}  // namespace glyphora
