/*
 * Pins down the order of the steps inside one engine frame and how long a frame hook stays
 * registered. A behaviour, a scene builder and four hooks push a word each time they run into one
 * shared list, which is then compared as a whole. The behaviour needs a first frame to start its
 * routines and its timed call, so the list is cleared after that frame and the second one is
 * measured.
 */
#include "engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/routine/Waits.h"

namespace glyphora {
namespace {

using Steps = std::vector<std::string>;

// Takes part in every phase of the node tree once the first frame has started it.
class EveryPhase : public Behaviour {
public:
    explicit EveryPhase(Steps& steps) : steps(steps) {}

protected:
    void Start() override {
        // Both routines wait for the next frame before they report, which puts their entries in
        // the measured frame.
        StartRoutine(Routines(steps));
        StartRoutine(AtEndOfFrame(steps));
        Invoke("Timed", 0.0, [this] { this->steps.push_back("timed call"); });
    }
    void Update() override {
        steps.push_back("update");
        // The node is created and destroyed within one update. Destroy only files a request, so
        // OnDestroy reports after the late updates and before drawing.
        GetWorld().Destroy(GetWorld().CreateNode("Doomed").AddBehaviour<Dies>(steps).GetNode());
    }
    void LateUpdate() override { steps.push_back("late update"); }

private:
    class Dies : public Behaviour {
    public:
        explicit Dies(Steps& steps) : steps(steps) {}

    protected:
        void OnDestroy() override { steps.push_back("deferred destruction"); }

    private:
        Steps& steps;
    };

    static Routine Routines(Steps& steps) {
        co_await NextFrame();
        steps.push_back("routine");
    }
    static Routine AtEndOfFrame(Steps& steps) {
        co_await NextFrame();
        // Resumes after the draw hook, which makes this the last entry of the frame.
        co_await WaitForEndOfFrame();
        steps.push_back("end of frame");
    }

    Steps& steps;
};

class EngineLoopTest : public test::EngineTest {};

TEST_F(EngineLoopTest, AFrameRunsItsStepsInTheFixedOrder) {
    Steps steps;
    std::vector<Subscription> hooks;
    // Registered in the reverse of the order they run in, so the expected list cannot come from
    // registration order.
    const std::pair<FrameHook, const char*> named[] = {{FrameHook::Draw, "draw"},
                                                       {FrameHook::AnimatorsAndTweens, "animators"},
                                                       {FrameHook::RayCastAndDispatch, "ray cast"},
                                                       {FrameHook::Input, "input"}};
    for (const auto& [hook, name] : named) {
        // The subscription has to be kept, since a hook runs only while its subscription lives.
        hooks.push_back(engine.AddHook(hook, [&steps, name = std::string(name)] { steps.push_back(name); }));
    }
    world.Scenes().Register("Scene", [&steps](World&) { steps.push_back("scene build"); });
    world.CreateNode("Actor").AddBehaviour<EveryPhase>(steps);
    engine.RunFrame();  // starts the routines and the timed call
    steps.clear();

    // Additive opening leaves Actor in place; its steps are expected after the scene build.
    world.Scenes().Open("Scene", SceneOpenMode::Additive);
    engine.RunFrame();
    EXPECT_EQ(steps, (Steps{"scene build", "input", "ray cast", "update", "routine", "timed call",
                            "animators", "late update", "deferred destruction", "draw", "end of frame"}));
}

TEST_F(EngineLoopTest, AHookStepStaysOnlyWhileItsSubscriptionLives) {
    int inputs = 0;
    Subscription input = engine.AddHook(FrameHook::Input, [&] { ++inputs; });
    engine.RunFrames(2);
    // Only the first two of the four frames count an input, while the clock goes on to 4.
    input.Reset();
    engine.RunFrames(2);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(clock.FrameCount(), 4u);
}

}  // namespace
}  // namespace glyphora
