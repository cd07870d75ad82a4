#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorControllerBuilder.h"

namespace glyphora {
namespace {

using Journal = std::vector<std::string>;

// Writes "<frame> enter <state>" and "<frame> exit <state>".
class StateRecorder : public StateBehaviour {
public:
    StateRecorder(Journal& journal, const Clock& clock) : journal(journal), clock(clock) {}

    void OnStateEnter(Animator&, const std::string& state) override { Write("enter " + state); }
    void OnStateExit(Animator&, const std::string& state) override { Write("exit " + state); }

private:
    void Write(const std::string& what) {
        journal.push_back(std::to_string(clock.FrameCount()) + " " + what);
    }

    Journal& journal;
    const Clock& clock;
};

// Hides the animator's node when its state is left, as a tutorial does when its last state ends.
class HideOnExit : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string&) override { animator.GetNode().SetActive(false); }
};

// Frames of 1/8 s, so every time below is exact in binary.
class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() { clock.SetFixedDelta(0.125); }

    std::shared_ptr<StateBehaviour> Recorder() { return std::make_shared<StateRecorder>(journal, clock); }
    Animator& Attach(const AnimatorControllerBuilder& builder) {
        return node.AddBehaviour<Animator>(builder.Build());
    }
    // Every named event writes "<frame> event <name>".
    void RecordEvents(Animator& animator, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            tokens.push_back(animator.AddEventHandler(name, [this, name = std::string(name)] {
                journal.push_back(std::to_string(clock.FrameCount()) + " event " + name);
            }));
        }
    }

    AnimationSystem animation{engine};
    Node& node = world.CreateNode("Cell");
    std::vector<Subscription> tokens;
};

TEST_F(AnimatorTest, TriggersEventsEndTransitionsAndStateNotificationsComeInOrder) {
    AnimatorControllerBuilder builder;
    builder.State("Idle").Length(0.5).Loop().AddEvent(0.25, "Tick").AddBehaviour(Recorder());
    builder.State("Pop")
        .Length(0.375)
        .AddEvent(0.0, "PopStart")
        .AddEvent(0.375, "PopEnd")
        .AddBehaviour(Recorder());
    builder.Transition("Idle", "Pop").OnTrigger("Pop");
    builder.Transition("Pop", "Idle").AtEnd();
    Animator& animator = Attach(builder);
    RecordEvents(animator, {"Tick", "PopStart", "PopEnd"});

    engine.RunFrames(4);
    animator.SetTrigger("Pop");
    engine.RunFrames(5);

    EXPECT_EQ(journal, (Journal{"1 enter Idle", "2 event Tick",  // Idle wraps at frame 4 without an event
                                "5 exit Idle", "5 enter Pop", "5 event PopStart", "7 event PopEnd",
                                "7 exit Pop", "7 enter Idle", "9 event Tick"}));
    EXPECT_FALSE(animator.IsTriggerSet("Pop"));
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.StateTime(), 0.25);
}

TEST_F(AnimatorTest, ATriggerNoTransitionCanTakeStaysSetUntilAStateTakesIt) {
    struct Case {
        bool resetBeforeItIsTaken;
        const char* finalState;
    };
    for (const Case entry : {Case{false, "Found"}, Case{true, "Waiting"}}) {
        AnimatorControllerBuilder builder;
        builder.State("Appearing").Length(0.5);
        builder.State("Waiting").Length(1.0);
        builder.State("Found");
        builder.Transition("Appearing", "Waiting").AtEnd();
        builder.Transition("Waiting", "Found").OnTrigger("GameCellClick");
        Animator& animator = world.CreateNode("Cell").AddBehaviour<Animator>(builder.Build());

        animator.SetTrigger("GameCellClick");
        engine.RunFrames(3);
        EXPECT_TRUE(animator.IsInState("Appearing"));
        EXPECT_TRUE(animator.IsTriggerSet("GameCellClick"));
        if (entry.resetBeforeItIsTaken) {
            animator.ResetTrigger("GameCellClick");
        }
        engine.RunFrame();  // Appearing ends; Waiting takes the trigger in the same step
        EXPECT_TRUE(animator.IsInState(entry.finalState)) << animator.CurrentStateName();
        EXPECT_FALSE(animator.IsTriggerSet("GameCellClick"));
    }
}

TEST_F(AnimatorTest, ALoopingStateRepeatsAndLeavesOnlyAtACycleEndWhileAPlainOneHoldsItsLastFrame) {
    AnimatorControllerBuilder builder;
    builder.State("Pulse").Length(0.5).Loop().AddEvent(0.0, "Beat").AddBehaviour(Recorder());
    builder.State("Fade")
        .Length(0.25)
        .Alpha({{0.0, 1.0f}, {0.25, 0.0f}})
        .AddEvent(0.25, "Done")
        .AddBehaviour(Recorder());
    builder.Transition("Pulse", "Fade").OnTrigger("Stop").AtEnd();
    Animator& animator = Attach(builder);
    RecordEvents(animator, {"Beat", "Done"});

    engine.RunFrames(5);
    animator.SetTrigger("Stop");  // an eighth into the second cycle
    engine.RunFrames(10);

    EXPECT_EQ(journal, (Journal{"1 enter Pulse", "1 event Beat", "4 event Beat", "8 exit Pulse",
                                "8 enter Fade", "10 event Done"}));
    EXPECT_TRUE(animator.IsInState("Fade"));
    EXPECT_EQ(animator.StateTime(), 0.25);
    EXPECT_EQ(node.Transform().alpha, 0.0f);
}

TEST_F(AnimatorTest, PlayJumpsAtTheNextStepAndRestartsTheStateThatPlays) {
    AnimatorControllerBuilder builder;
    builder.State("Idle").AddBehaviour(Recorder());
    builder.State("Shake").Length(1.0).AddEvent(0.0, "ShakeStart").AddBehaviour(Recorder());
    Animator& animator = Attach(builder);
    RecordEvents(animator, {"ShakeStart"});

    engine.RunFrame();
    EXPECT_TRUE(animator.Play("Shake"));
    EXPECT_TRUE(animator.IsInState("Idle"));
    engine.RunFrames(2);
    animator.Play("Shake");
    engine.RunFrame();
    EXPECT_FALSE(animator.Play("Nowhere"));

    EXPECT_EQ(journal, (Journal{"1 enter Idle", "2 exit Idle", "2 enter Shake", "2 event ShakeStart",
                                "4 exit Shake", "4 enter Shake", "4 event ShakeStart"}));
    EXPECT_EQ(animator.StateTime(), 0.125);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state \"Nowhere\""));
}

TEST_F(AnimatorTest, AStateLeftAtItsEndShowsItsLastFrameThoughTheNextStateHasNoTrack) {
    AnimatorControllerBuilder builder;
    builder.State("Appear").Length(0.3).Scale({{0.0, {0, 0}}, {0.3, {1, 1}}});
    builder.State("Default");
    builder.Transition("Appear", "Default").AtEnd();
    Animator& animator = Attach(builder);

    engine.RunFrames(2);
    EXPECT_NEAR(node.Transform().scale.x, 0.25f / 0.3f, 1e-6f);
    engine.RunFrame();  // Appear ends 0.075 s into this frame
    EXPECT_TRUE(animator.IsInState("Default"));
    EXPECT_EQ(node.Transform().scale, (Vec2{1, 1}));
}

TEST_F(AnimatorTest, TracksWriteTheTransformTheTintAndNamedValues) {
    AnimatorControllerBuilder builder;
    builder.State("Flip")
        .Length(1.0)
        .Scale({{0.0, {1, 1}}, {1.0, {2, 3}}})
        .RotationZ({{0.0, 0.0f}, {1.0, 90.0f}})
        .RotationX({{0.0, 0.0f}, {1.0, 180.0f}})
        .Alpha({{0.0, 1.0f}, {1.0, 0.0f}})
        .Tint({{0.0, Color{255, 255, 255, 255}}, {1.0, Color{55, 155, 255, 55}}})
        .Value("progressX", {{0.0, 0.0f}, {1.0, 1.0f, Ease::InQuad}});
    const Animator& animator = Attach(builder);
    EXPECT_EQ(AnimatedTint(node), (Color{255, 255, 255, 255}));  // before any track writes it

    engine.RunFrames(5);  // the first step enters at 0 and advances, so 5 frames reach 0.625
    const RectTransform& transform = node.Transform();
    EXPECT_EQ(transform.scale, (Vec2{1.625f, 2.25f}));
    EXPECT_EQ(transform.rotationZ, 56.25f);
    EXPECT_EQ(transform.rotationX, 112.5f);
    EXPECT_EQ(transform.alpha, 0.375f);
    EXPECT_EQ(AnimatedTint(node), (Color{130, 193, 255, 130}));  // 255 - 200 * 0.625 = 130
    EXPECT_FLOAT_EQ(animator.Properties().Value("progressX"), 0.390625f);
    EXPECT_EQ(animator.Properties().Value("progressY", -1.0f), -1.0f);
}

TEST_F(AnimatorTest, APositionOffsetKeepsAnOutsideMoveAndComesBackExactlyToRest) {
    AnimatorControllerBuilder builder;
    builder.State("Shake").Length(1.0).PositionOffset({{0.0, {0, 0}}, {0.5, {8, -4}}, {1.0, {0, 0}}});
    const Animator& animator = Attach(builder);
    node.Transform().anchoredPosition = {10.3f, 20.7f};

    engine.RunFrames(2);
    EXPECT_EQ(node.Transform().anchoredPosition, (Vec2{10.3f + 4.0f, 20.7f - 2.0f}));
    // A layout places the node elsewhere, keeping the offset the animator has applied.
    node.Transform().anchoredPosition = Vec2{50, 50} + animator.AppliedPositionOffset();
    engine.RunFrame();
    EXPECT_EQ(node.Transform().anchoredPosition, (Vec2{56, 47}));
    engine.RunFrames(5);
    EXPECT_EQ(node.Transform().anchoredPosition, (Vec2{50, 50}));
    EXPECT_EQ(animator.AppliedPositionOffset(), (Vec2{0, 0}));
}

TEST_F(AnimatorTest, BoolAndIntegerParametersChooseTheTransition) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* state;
    };
    const std::vector<Case> cases = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"lit", [](Animator& a) { a.SetBool("lit", true); }, "Lit"},
        {"level 3", [](Animator& a) { a.SetInteger("level", 3); }, "Big"},
        {"level 2", [](Animator& a) { a.SetInteger("level", 2); }, "Idle"},
        {"both, the first transition wins",
         [](Animator& a) {
             a.SetInteger("level", 5);
             a.SetBool("lit", true);
         },
         "Big"},
        {"a bool set as an integer is refused", [](Animator& a) { a.SetInteger("lit", 1); }, "Idle"},
    };
    AnimatorControllerBuilder builder;
    builder.State("Idle");
    builder.State("Big");
    builder.State("Lit");
    builder.Transition("Idle", "Big").WhenInt("level", IntComparison::Greater, 2);
    builder.Transition("Idle", "Lit").WhenBool("lit", true);
    const auto controller = builder.Build();
    for (const Case& entry : cases) {
        Animator& animator = world.CreateNode(entry.name).AddBehaviour<Animator>(controller);
        entry.set(animator);
        engine.RunFrame();
        EXPECT_TRUE(animator.IsInState(entry.state)) << entry.name << ": " << animator.CurrentStateName();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"lit\" is not an integer"));
}

TEST_F(AnimatorTest, AStateBehaviourThatHidesTheNodeOnExitEndsTheChangeAndShowingStartsOver) {
    AnimatorControllerBuilder builder;
    builder.State("Shown").Length(0.25).AddBehaviour(Recorder()).AddBehaviour(std::make_shared<HideOnExit>());
    builder.State("Gone").AddBehaviour(Recorder());
    builder.Transition("Shown", "Gone").AtEnd();
    Animator& animator = Attach(builder);

    engine.RunFrames(3);
    EXPECT_FALSE(node.IsActiveSelf());
    EXPECT_EQ(animator.CurrentStateName(), "");
    node.SetActive(true);
    engine.RunFrame();

    EXPECT_EQ(journal, (Journal{"1 enter Shown", "2 exit Shown", "4 enter Shown"}));
}

TEST_F(AnimatorTest, AnUnscaledAnimatorRunsWhileGameTimeStands) {
    AnimatorControllerBuilder builder;
    builder.State("Spin").Length(1.0).RotationZ({{0.0, 0.0f}, {1.0, 360.0f}});
    const auto controller = builder.Build();
    Node& menu = world.CreateNode("Menu");
    menu.AddBehaviour<Animator>(controller).SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    node.AddBehaviour<Animator>(controller);

    clock.SetTimeScale(0.0);
    engine.RunFrames(2);
    EXPECT_EQ(menu.Transform().rotationZ, 90.0f);
    EXPECT_EQ(node.Transform().rotationZ, 0.0f);
}

TEST_F(AnimatorTest, EventsWithoutAHandlerAreLoggedOnceAndAHandlerLastsAsLongAsItsToken) {
    AnimatorControllerBuilder builder;
    builder.State("Blink").Length(0.25).Loop().AddEvent(0.125, "OnBlink");
    Animator& animator = Attach(builder);

    engine.RunFrames(4);
    int blinks = 0;
    Subscription token = animator.AddEventHandler("OnBlink", [&blinks] { ++blinks; });
    engine.RunFrames(4);
    token.Reset();
    engine.RunFrames(4);

    EXPECT_EQ(blinks, 2);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"OnBlink\" of Cell has no handler"));
}

TEST_F(AnimatorTest, ACycleOfStatesThatTakeNoTimeIsCutShortEachStep) {
    AnimatorControllerBuilder builder;
    builder.State("Ping");
    builder.State("Pong");
    builder.Transition("Ping", "Pong").AtEnd();
    builder.Transition("Pong", "Ping").AtEnd();
    Attach(builder);

    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "keeps changing state"));
}

}  // namespace
}  // namespace glyphora
