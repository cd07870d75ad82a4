#include "engine/animation/AnimatorControllerBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora {
namespace {

TEST(AnimatorControllerBuilder, ParametersComeFromConditionsAndTheFirstStateIsTheDefault) {
    AnimatorControllerBuilder builder;
    builder.State("Idle").Length(1.0).Loop();
    builder.State("Hint").Length(0.5);
    builder.Transition("Idle", "Hint").OnTrigger("GameCellHint").WhenInt("step", IntComparison::Greater, 1);
    builder.Transition("Hint", "Idle").AtEnd().WhenBool("calm", true);
    builder.FromAnyState("Idle").OnTrigger("GameCellHint");
    const auto controller = builder.Build();

    EXPECT_EQ(controller->DefaultState(), 0u);
    ASSERT_EQ(controller->Parameters().size(), 3u);  // the trigger used twice counts once
    EXPECT_EQ(controller->Parameters()[0].name, "GameCellHint");
    EXPECT_EQ(controller->Parameters()[1].kind, ParameterKind::Int);
    EXPECT_EQ(controller->Parameters()[2].kind, ParameterKind::Bool);
    EXPECT_EQ(controller->AnyStateTransitions().size(), 1u);
    EXPECT_EQ(controller->States()[0].transitions.at(0).target, 1u);
    EXPECT_TRUE(controller->States()[1].transitions.at(0).atEnd);

    builder.DefaultState("Hint");
    EXPECT_EQ(builder.Build()->DefaultState(), 1u);
}

TEST(AnimatorControllerBuilder, EventsAreKeptInTimeOrder) {
    AnimatorControllerBuilder builder;
    builder.State("Show").Length(1.0).AddEvent(0.75, "Late").AddEvent(0.25, "Early").AddEvent(0.75, "Later");
    const auto controller = builder.Build();
    const auto& events = controller->States()[0].events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].handler, "Early");
    EXPECT_EQ(events[1].handler, "Late");
    EXPECT_EQ(events[2].handler, "Later");
}

TEST(AnimatorControllerBuilder, AControllerThatCouldNotPlayIsRefusedWithTheReason) {
    struct Refusal {
        std::function<void(AnimatorControllerBuilder&)> setup;
        std::string reason;
    };
    const std::vector<Refusal> refusals = {
        {[](auto&) {}, "no states"},
        {[](auto& b) {
             b.State("A");
             b.State("A");
         },
         "two states"},
        {[](auto& b) { b.State("A").Length(-1.0); }, "negative"},
        {[](auto& b) { b.State("A").Loop(); }, "too short"},
        {[](auto& b) { b.State("A").Length(0.5).AddEvent(0.6, "Late"); }, "outside"},
        {[](auto& b) {
             b.State("A").Alpha({{0.0, 1.0f}}).Alpha({{0.0, 0.0f}});
         },
         "twice"},
        {[](auto& b) {
             b.State("A");
             b.DefaultState("B");
         },
         "to start in"},
        {[](auto& b) {
             b.State("A");
             b.Transition("A", "B").AtEnd();
         },
         "no state \"B\""},
        {[](auto& b) {
             b.State("A");
             b.Transition("C", "A").AtEnd();
         },
         "no state \"C\""},
        {[](auto& b) {
             b.State("A");
             b.State("B");
             b.Transition("A", "B");
         },
         "needs a condition"},
        {[](auto& b) {
             b.State("A");
             b.State("B");
             b.Transition("A", "B").OnTrigger("Go");
             b.Transition("B", "A").WhenBool("Go", true);
         },
         "two kinds"},
    };
    for (const Refusal& refusal : refusals) {
        AnimatorControllerBuilder builder;
        refusal.setup(builder);
        try {
            (void)builder.Build();
            ADD_FAILURE() << "accepted; expected: " << refusal.reason;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(refusal.reason), std::string::npos) << error.what();
        }
    }
}

TEST(AnimatorControllerBuilder, AStateIsRefusedANullBehaviourAndAValueTrackWithoutAName) {
    AnimatorControllerBuilder builder;
    auto& state = builder.State("A");
    EXPECT_THROW(state.AddBehaviour(nullptr), std::invalid_argument);
    EXPECT_THROW(state.Value("", {{0.0, 1.0f}}), std::invalid_argument);
}

}  // namespace
}  // namespace glyphora
