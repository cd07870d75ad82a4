/*
 * Plays tweens on a runner attached to an owner node and steps the engine frame by frame,
 * comparing the values that reach the target with ones worked out by hand. Completion callbacks
 * write the frame number and a label into a journal, which shows their order, their timing and
 * that none ran twice. The later tests end a tween early, by a kill, a destroyed target or a
 * destroyed owner, and check that nothing is written or called afterwards.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/tween/TweenRunner.h"

namespace glyphora {
namespace {

using test::Host;

// Runs a function in its Update, to play tweens in the middle of a frame.
class OnUpdate : public Behaviour {
public:
    explicit OnUpdate(std::function<void()> action) : action(std::move(action)) {}

protected:
    void Update() override {
        if (action) {
            // The member is emptied before the action runs, so the action plays in the first
            // Update and later ones find nothing to call.
            std::exchange(action, {})();
        }
    }

private:
    std::function<void()> action;
};

// Frames of 1/8 s, so every time below is exact in binary.
class TweenTest : public test::EngineTest {
protected:
    TweenTest() { clock.SetFixedDelta(0.125); }

    std::function<void()> Record(std::string what) {
        // The frame number is read when the callback runs, not when it is recorded, so an entry
        // such as "6 done" tells the frame of completion.
        return [this, what = std::move(what)] {
            journal.push_back(std::to_string(clock.FrameCount()) + " " + what);
        };
    }

    AnimationSystem animation{engine};
    Node& owner = world.CreateNode("Owner");
    Node& target = world.CreateNode("Target");
    // Members are initialised in the order they are declared, so the runner has to stay below the
    // owner it is attached to.
    TweenRunner& runner = TweenRunner::On(owner);
};

// The delay of 0.25 s ends on frame 2, where the start is taken from the node. The remaining (80,
// 40) is covered in four frames of (20, 10), so the move ends on frame 6; frame 7 shows that it
// stays there.
TEST_F(TweenTest, AMoveStartsFromWhereTheNodeStandsWhenItsDelayEndsAndCompletesOnce) {
    const TweenHandle handle = runner.Play(Tween::Move(target, {100.0f, 40.0f}, 0.5)
                                               .SetDelay(0.25)
                                               .SetEase(Ease::Linear)
                                               .OnComplete(Record("done")));
    engine.RunFrame();
    target.Transform().anchoredPosition = {20.0f, 0.0f};  // moved while the delay runs

    std::vector<Vec2> path;
    for (int frame = 2; frame <= 7; ++frame) {
        engine.RunFrame();
        path.push_back(target.Transform().anchoredPosition);
    }
    EXPECT_EQ(path, (std::vector<Vec2>{{20, 0}, {40, 10}, {60, 20}, {80, 30}, {100, 40}, {100, 40}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"6 done"}));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

// The tween is played inside the Update of frame 1 and leaves alpha at 1 in that frame. Frame 2 is
// its first step, 0.125 of 0.25 s, which halves alpha.
TEST_F(TweenTest, ATweenPlayedDuringAFrameFirstMovesInTheNextOne) {
    world.CreateNode("Player").AddBehaviour<OnUpdate>(
        [this] { runner.Play(Tween::Fade(target, 0.0f, 0.25).SetEase(Ease::Linear)); });
    engine.RunFrame();
    EXPECT_EQ(target.Transform().alpha, 1.0f);
    engine.RunFrame();
    EXPECT_EQ(target.Transform().alpha, 0.5f);
}

struct LoopCase {
    LoopType type;
    int loops;
    std::vector<float> values;  // one per frame of 1/8 s, a cycle of 4 frames from 0 to 8
};

TEST_F(TweenTest, LoopsRunTheirCountOfCyclesAndCompleteOnceOnTheLastValue) {
    const std::vector<LoopCase> cases = {
        {LoopType::Yoyo, 3, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8}},
        {LoopType::Yoyo, 2, {2, 4, 6, 8, 6, 4, 2, 0}},
        // The turn of a restarting cycle shows the new cycle's start.
        {LoopType::Restart, 2, {2, 4, 6, 0, 2, 4, 6, 8}},
    };
    for (const LoopCase& loop : cases) {
        // A fresh host for each case gives the value tween a live target of its own.
        Host& host = world.CreateNode("Host").AddBehaviour<Host>();
        std::vector<float> values;
        int completions = 0;
        runner.Play(Tween::Value(host, 0.0f, 8.0f, 0.5, [&values](float value) { values.push_back(value); })
                        .SetEase(Ease::Linear)
                        .SetLoops(loop.loops, loop.type)
                        .OnComplete([&completions] { ++completions; }));
        // The four frames beyond the expected values would show a setter called after the end or a
        // second completion.
        engine.RunFrames(static_cast<int>(loop.values.size()) + 4);
        EXPECT_EQ(values, loop.values) << "loops " << loop.loops;
        EXPECT_EQ(completions, 1) << "loops " << loop.loops;
    }
}

TEST_F(TweenTest, AnEndlessYoyoKeepsTurningAndNeverCompletes) {
    bool completed = false;
    runner.Play(Tween::RotateZ(target, 80.0f, 0.5)
                    .SetEase(Ease::Linear)
                    .SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo)
                    .OnComplete([&completed] { completed = true; }));
    engine.RunFrames(21);  // 2.625 s: a quarter into the sixth cycle, which runs backwards
    // The sixth cycle runs from 80 down to 0, and a quarter of it gives 80 - 20 = 60.
    EXPECT_EQ(target.Transform().rotationZ, 60.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runner.ActiveCount(), 1u);
}

// Frame 1 covers 0.125 of the first move's 0.1875 s, two thirds of 30, hence 20. When the last
// step ends, its own callback comes before the sequence's, both on frame 5.
TEST_F(TweenTest, ASequencePlaysItsStepsInOrderHandingOnTheTimeLeftOver) {
    runner.Play(
        Tween::Sequence()
            .Append(Tween::Move(target, {30, 0}, 0.1875).SetEase(Ease::Linear).OnComplete(Record("first")))
            .Append(Tween::Interval(0.125).OnComplete(Record("pause")))
            .Append(Tween::Move(target, {30, 20}, 0.25).SetEase(Ease::Linear).OnComplete(Record("second")))
            .OnComplete(Record("sequence")));
    std::vector<Vec2> path;
    for (int frame = 1; frame <= 6; ++frame) {
        engine.RunFrame();
        path.push_back(target.Transform().anchoredPosition);
    }
    // Frame 2 ends the first move 1/16 s early; the pause ends 1/16 s into frame 3, where the second
    // move starts from (30, 0) with 1/16 s already gone.
    EXPECT_EQ(path, (std::vector<Vec2>{{20, 0}, {30, 0}, {30, 5}, {30, 15}, {30, 20}, {30, 20}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"2 first", "3 pause", "5 second", "5 sequence"}));
}

// The second cycle doesn't put the node back first. It starts from (8, 8), so the step towards (8,
// 0) now moves along y, through (8, 4), and the last step returns to (8, 8).
TEST_F(TweenTest, ARestartingSequenceReplaysItsStepsFromWhereTheNodeThenStands) {
    runner.Play(Tween::Sequence()
                    .Append(Tween::Move(target, {8, 0}, 0.25).SetEase(Ease::Linear))
                    .Append(Tween::Move(target, {8, 8}, 0.25).SetEase(Ease::Linear))
                    .SetLoops(2)
                    .OnComplete(Record("done")));
    std::vector<Vec2> path;
    for (int frame = 1; frame <= 8; ++frame) {
        engine.RunFrame();
        path.push_back(target.Transform().anchoredPosition);
    }
    EXPECT_EQ(path, (std::vector<Vec2>{{4, 0}, {8, 0}, {8, 4}, {8, 8}, {8, 4}, {8, 0}, {8, 4}, {8, 8}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"8 done"}));
}

TEST_F(TweenTest, KillingASequenceFromOneOfItsCallbacksStopsItThere) {
    // Declared before the Play call because the callback captures it by reference and reads it in
    // a later frame, when the handle has been assigned.
    TweenHandle sequence;
    sequence = runner.Play(Tween::Sequence()
                               .Append(Tween::Interval(0.125).OnComplete([&sequence] { sequence.Kill(); }))
                               .Append(Tween::Move(target, {50, 50}, 0.0).OnComplete(Record("moved")))
                               .OnComplete(Record("sequence")));
    const TweenHandle other = runner.Play(Tween::Scale(target, {2, 2}, 0.5).SetEase(Ease::Linear));
    engine.RunFrames(2);
    // Two frames are half of the 0.5 s, so the scale stands at 1.5 between 1 and 2. A kill leaves
    // the value there and neither jumps to the end nor completes.
    other.Kill();
    engine.RunFrames(4);
    EXPECT_EQ(target.Transform().anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(target.Transform().scale, (Vec2{1.5f, 1.5f}));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

// A behaviour whose setter would write freed memory if its tween outlived it.
class Gauge : public Behaviour {
public:
    float level = 0.0f;
};

// Three kinds of target are covered: a node moved directly, a behaviour reached through a captured
// reference, and a node used by a sequence step that hasn't started when the node is destroyed.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    Node& doomed = world.CreateNode("Doomed");
    Gauge& gauge = doomed.AddBehaviour<Gauge>();
    runner.Play(Tween::Move(doomed, {10, 10}, 1.0).OnComplete(Record("moved")));
    runner.Play(Tween::Value(gauge, 0.0f, 1.0f, 1.0, [&gauge](float value) {
                    gauge.level = value;
                }).OnComplete(Record("filled")));
    runner.Play(Tween::Sequence()
                    .Append(Tween::Interval(0.25))
                    .Append(Tween::Fade(doomed, 0.0f, 0.25))
                    .OnComplete(Record("faded")));
    // One frame puts the sequence halfway through its interval, so its fade is still waiting when
    // the node goes.
    engine.RunFrame();
    world.Destroy(doomed);
    engine.RunFrames(12);  // the sanitizer reports any write into the freed node or behaviour
    EXPECT_EQ(runner.ActiveCount(), 0u);
    EXPECT_TRUE(journal.empty());
}

// The move covers 4 units a frame: 8 after two frames, then 12 with the last step before the owner
// is freed. It stops short of 16, so the callback that refers to the freed gauge isn't called.
TEST_F(TweenTest, TweensDieWithTheirOwnerAndNeverCallBackIntoIt) {
    Node& screen = world.CreateNode("Screen");
    Gauge& gauge = screen.AddBehaviour<Gauge>();
    const TweenHandle handle = TweenRunner::On(screen).Play(
        Tween::Move(target, {16, 0}, 0.5).SetEase(Ease::Linear).OnComplete([&gauge] { gauge.level = 1.0f; }));
    engine.RunFrames(2);
    world.Destroy(screen);  // freed at the end of the next frame, after one more step of its tweens
    engine.RunFrames(6);
    EXPECT_EQ(target.Transform().anchoredPosition, (Vec2{12, 0}));
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();  // harmless once the runner is gone
}

// Frames spent inactive don't count towards the tween: after reactivation a single frame takes
// alpha from 1 to 0.75, a quarter of 0.5 s.
TEST_F(TweenTest, TweensHoldStillWhileTheirOwnerIsInactiveAndUnscaledOnesRunWhileTimeStands) {
    runner.Play(Tween::Fade(target, 0.0f, 0.5).SetEase(Ease::Linear));
    owner.SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(target.Transform().alpha, 1.0f);
    owner.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(target.Transform().alpha, 0.75f);

    clock.SetTimeScale(0.0);
    Node& menu = world.CreateNode("Menu");
    // With the time scale at zero, four frames still add 0.5 s of unscaled time, which completes
    // this tween while the fade on the scaled clock stays at 0.75.
    TweenRunner::On(menu).Play(Tween::Scale(target, {3, 3}, 0.5).SetEase(Ease::Linear).SetUnscaledTime());
    engine.RunFrames(4);
    EXPECT_EQ(target.Transform().alpha, 0.75f);
    EXPECT_EQ(target.Transform().scale, (Vec2{3, 3}));
}

}  // namespace
}  // namespace glyphora
