#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/event/Event.h"
#include "engine/node/World.h"
#include "engine/time/ApplicationEvents.h"
#include "engine/time/Clock.h"

namespace glyphora {

/// The steps of a frame that systems outside the node tree fill in.
enum class FrameHook {
    Input,               // the input backend reads the pointer and keys
    RayCastAndDispatch,  // the UI casts the pointer ray and dispatches pointer events
    AnimatorsAndTweens,  // animators and tweens advance
    Draw,                // the renderer draws CollectDrawOrder(world)
};

/// The frame loop. One frame, in this fixed order (docs/architecture.md, "Frame order"):
///   1. clock: BeginFrame             2. scenes: requested openings and closings
///   3. Input hook                    4. RayCastAndDispatch hook
///   5. Start and Update              6. routines and timed calls
///   7. AnimatorsAndTweens hook       8. LateUpdate
///   9. deferred destruction         10. Draw hook
///  11. end-of-frame routines
/// No globals: tests make as many engines as they like. Main thread only.
class Engine {
  public:
    /// The clock must outlive the engine.
    explicit Engine(Clock& clock) : clock(clock), application(clock), world(clock) {}

    Clock& GetClock() const { return clock; }
    World& GetWorld() { return world; }
    ApplicationEvents& Application() { return application; }

    /// Adds a step to a hook; steps of one hook run in the order they were added. The step stays for
    /// as long as the returned subscription lives.
    [[nodiscard]] Subscription AddHook(FrameHook hook, std::function<void()> step) {
        return hooks[static_cast<std::size_t>(hook)].Subscribe(std::move(step));
    }

    void RunFrame();
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }

  private:
    void RunHook(FrameHook hook) { hooks[static_cast<std::size_t>(hook)].Raise(); }

    Clock& clock;
    // Declared before the world, so the world (and the behaviours' subscriptions) go first.
    std::array<Event<>, 4> hooks;
    ApplicationEvents application;
    World world;
};

}  // namespace glyphora
