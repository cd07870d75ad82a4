/*
 * Builds the two animator controllers that switch a cell between its visual states. Plain and
 * Animated each run a builder on their first call, keep the result in a function-local static and
 * return that same shared controller afterwards. Both begin with AddCommonStates, whose triggers
 * work from any state; Animated then adds press and hint states that can be entered only from a
 * listed set of states.
 */
#include "game/board/CellAnimations.h"

#include "engine/animation/AnimatorControllerBuilder.h"
#include "game/board/GameCellHintStateBehaviour.h"
#include "game/board/ObjectTransformator.h"

namespace glyphora {
namespace {

constexpr double APPEAR_SECONDS = 0.25;
constexpr double APPEAR_DELAY_SECONDS = 0.2;
constexpr double FLIGHT_SECONDS = 0.6;

void AddCommonStates(AnimatorControllerBuilder& builder) {
    builder.State("Idle");
    builder.State("Appear")
        .Length(APPEAR_SECONDS)
        .Scale({{0.0, {0.0f, 0.0f}}, {APPEAR_SECONDS, {1.0f, 1.0f}, Ease::OutBack}})
        .Alpha({{0.0, 0.0f}, {APPEAR_SECONDS, 1.0f}});
    const double delayedEnd = APPEAR_DELAY_SECONDS + APPEAR_SECONDS;
    // The repeated zero keys keep the cell invisible for the first 0.2 s; it then grows and fades
    // in until 0.2 + 0.25 = 0.45 s, like Appear but later.
    builder.State("AppearDelayed")
        .Length(delayedEnd)
        .Scale({{0.0, {0.0f, 0.0f}},
                {APPEAR_DELAY_SECONDS, {0.0f, 0.0f}},
                {delayedEnd, {1.0f, 1.0f}, Ease::OutBack}})
        .Alpha({{0.0, 0.0f}, {APPEAR_DELAY_SECONDS, 0.0f}, {delayedEnd, 1.0f}});
    builder.State("Disappear")
        .Length(APPEAR_SECONDS)
        .Scale({{0.0, {1.0f, 1.0f}}, {APPEAR_SECONDS, {0.0f, 0.0f}, Ease::InQuad}})
        .Alpha({{0.0, 1.0f}, {APPEAR_SECONDS, 0.0f}});
    // Pins both progress values at 0, where the curves of Transformation also begin, so a prepared
    // cell waits at the start of its flight for the start trigger.
    builder.State("PrepareTransformation")
        .Value(ObjectTransformator::PROGRESS_X, {{0.0, 0.0f}})
        .Value(ObjectTransformator::PROGRESS_Y, {{0.0, 0.0f}});
    // The vertical progress leads a little, so the letters rise before they slide across.
    builder.State("Transformation")
        .Length(FLIGHT_SECONDS)
        .Value(ObjectTransformator::PROGRESS_X, {{0.0, 0.0f}, {FLIGHT_SECONDS, 1.0f, Ease::InOutQuad}})
        .Value(ObjectTransformator::PROGRESS_Y, {{0.0, 0.0f}, {FLIGHT_SECONDS, 1.0f, Ease::OutQuad}})
        .AddEvent(FLIGHT_SECONDS, ObjectTransformator::FINISH_EVENT);
    // Of the states added here, just the two appearances return to Idle by themselves. Disappear
    // and the two transformation states have no end transition, so the controller stays in them
    // until another trigger arrives.
    builder.Transition("Appear", "Idle").AtEnd();
    builder.Transition("AppearDelayed", "Idle").AtEnd();
    // With any state as the source, these triggers also cut into a press, a hint or a running
    // flight; a flight left before 0.6 s has not reached its finish event.
    builder.FromAnyState("Appear").OnTrigger("GameCellAppearence");
    builder.FromAnyState("AppearDelayed").OnTrigger("GameCellAppearenceDelayed");
    builder.FromAnyState("Disappear").OnTrigger("GameCellDisappearence");
    builder.FromAnyState("PrepareTransformation").OnTrigger(ObjectTransformator::PREPARE_TRIGGER);
    builder.FromAnyState("Transformation").OnTrigger(ObjectTransformator::START_TRIGGER);
}

}  // namespace

std::shared_ptr<const AnimatorController> CellAnimations::Plain() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder builder;
        AddCommonStates(builder);
        return builder.Build();
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> CellAnimations::Animated() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder builder;
        AddCommonStates(builder);
        // Each state keys full opacity: a cell pressed or hinted while it is still appearing must not
        // keep the appearance's transparency.
        builder.State("Click")
            .Length(0.1)
            .Alpha({{0.0, 1.0f}})
            .Scale({{0.0, {1.0f, 1.0f}}, {0.1, {1.08f, 1.08f}, Ease::OutQuad}});
        // Starts at 1.08, the scale on which Click ends, so releasing a fully pressed cell
        // continues without a jump.
        builder.State("Unclick")
            .Length(0.1)
            .Alpha({{0.0, 1.0f}})
            .Scale({{0.0, {1.08f, 1.08f}}, {0.1, {1.0f, 1.0f}, Ease::OutQuad}});
        builder.State("Hint")
            .Length(0.3)
            .Alpha({{0.0, 1.0f}})
            .Scale({{0.0, {1.0f, 1.0f}},
                    {0.15, {1.12f, 1.12f}, Ease::OutQuad},
                    {0.3, {1.0f, 1.0f}, Ease::InQuad}})
            .AddBehaviour(std::make_shared<GameCellHintStateBehaviour>());
        // Click and Hint get no such transition: they stay current until a further trigger, so a
        // press or hint must be ended explicitly.
        builder.Transition("Unclick", "Idle").AtEnd();
        // Presses and hints play only on a cell at rest on the board: a disappearing or flying cell
        // keeps its animation.
        for (const char* from : {"Idle", "Appear", "AppearDelayed", "Click", "Unclick", "Hint"}) {
            builder.Transition(from, "Click").OnTrigger("GameCellClick");
            builder.Transition(from, "Unclick").OnTrigger("GameCellUnclick");
            builder.Transition(from, "Unclick").OnTrigger("GameCellUnhint");
            builder.Transition(from, "Hint").OnTrigger("GameCellHint");
            builder.Transition(from, "Hint").OnTrigger("GameCellUnclickToHInt");
        }
        return builder.Build();
    }();
    return controller;
}

}  // namespace glyphora
