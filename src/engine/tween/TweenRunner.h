#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/tween/Tween.h"

namespace glyphora {

class Clock;
class Node;
class TweenRunner;

/// Names one played tween. Safe to keep and use after the tween ended or its runner was destroyed: it
/// then does nothing and answers inactive.
class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween plays (or waits for its delay).
    bool IsActive() const;
    /// Stops the tween where it stands, without its on-complete callback.
    void Kill() const;

private:
    friend class TweenRunner;
    TweenHandle(TweenRunner& runner, uint64_t id) : runner(runner), id(id) {}

    Ref<TweenRunner> runner;
    uint64_t id = 0;
};

/// The tweens that one node owns. They die with it: destroying the node frees them unfinished, so a
/// callback that uses the owner never runs after it. A tween's target may be another node; it is
/// checked at every step (see Tween). Main thread only.
///
/// The runner advances its tweens in the animators-and-tweens step of the frame (AnimationSystem),
/// after the animators, in the order they were played; so a tween overrides an animator on the same
/// property. A tween played in frame N is first advanced in frame N + 1. Game time is capped as by the
/// Clock; unscaled tweens are capped the same way (Clock::MAX_GAME_DELTA), so a stall never jumps
/// them. Tweens hold still while the runner is disabled or its node is inactive.
class TweenRunner final : public Behaviour {
public:
    /// The runner on `owner`, added on first use.
    static TweenRunner& On(Node& owner);

    /// Starts `tween` (see the timing above).
    TweenHandle Play(Tween tween);
    /// Stops every tween of this runner without their callbacks.
    void KillAll();
    /// The tweens still playing or waiting for their delay.
    std::size_t ActiveCount() const;

private:
    friend class AnimationSystem;
    friend class TweenHandle;

    struct Entry {
        uint64_t id = 0;
        uint64_t playedFrame = 0;
        Tween tween;
    };

    /// Called in the animators-and-tweens step.
    void Advance(const Clock& clock);
    bool IsPlaying(uint64_t id) const;
    void Kill(uint64_t id);

    std::vector<std::shared_ptr<Entry>> entries;
    uint64_t nextId = 1;
};

}  // namespace glyphora
