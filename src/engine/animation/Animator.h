#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/AnimatorController.h"
#include "engine/event/Event.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Clock;

enum class AnimatorUpdateMode {
    Normal,        // game time: slowed by the time scale, still while paused
    UnscaledTime,  // real time
};

/// Plays an AnimatorController on its node. Main thread only.
///
/// The animator advances in the animators-and-tweens step of the frame (AnimationSystem), by the
/// frame's game delta (or its unscaled delta, see AnimatorUpdateMode), at most Clock::MAX_GAME_DELTA a
/// step. Each step:
///   1. enters the default state at the first step (and the first after an enable), or carries out a
///      Play asked for since the last step;
///   2. takes the first transition that is ready (any-state transitions first, then the state's own, in
///      the order they were added), which resets the triggers it names; the new state starts at 0, so
///      a state entered at the start of a step has moved on by that step's delta when it is drawn;
///   3. advances the state's time by what is left of the step: events fire as the time reaches them; a
///      looping state wraps at its end, a plain one stops there and holds its last frame; when the time
///      reaches the end, a transition waiting for the end is taken and the new state starts with the
///      time left over;
///   4. after every state change and every advance, looks for a ready transition again (a bound on the
///      changes per step guards against a cycle of zero-length states);
///   5. writes the current state's tracks at its time.
/// A state change writes the old state's tracks at the time it is left (so a state left at its end
/// shows its last frame, whatever the next state animates), tells the old state's behaviours
/// (OnStateExit), enters the new state (OnStateEnter), then fires the new state's events at time 0.
/// Properties without a track in the current state keep their last values.
///
/// Triggers stay set until a transition takes them or ResetTrigger clears them, however long that is.
/// Names the controller does not know are ignored (a debug-log line); a name of another kind is refused
/// with a warning.
///
/// Tracks write the node's transform (scale, rotations, alpha), add the position offset to
/// anchoredPosition as a change (the node can still be moved while it animates, and the offset comes
/// off when a track brings it back to 0), and write the tint and named values into Properties().
///
/// Disabling the animator (or deactivating its node) forgets its state and any pending Play, without
/// notifications; when enabled again it starts over in the default state. Parameters keep their values.
/// When a callback (an event handler or a state behaviour) disables it, the step ends at once.
class Animator final : public Behaviour {
public:
    /// Throws std::invalid_argument for a null controller.
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& Controller() const { return *controller; }
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Jumps to the state at the next step (restarting it when it is the current one): the current
    /// state is left with its notifications and the new one entered at time 0. False, with an error,
    /// for an unknown state.
    bool Play(std::string_view stateName);

    /// Registers a handler for the animation events named `handler`; several may share a name and run
    /// in the order they were added. The handler stays for as long as the returned token lives. An
    /// event without a handler is logged once per name.
    [[nodiscard]] Subscription AddEventHandler(std::string_view handler, std::function<void()> action);

    /// The current state's name; empty before the first step and after disabling.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return current && CurrentStateName() == name; }
    /// Seconds into the current state (within the cycle, for a looping one).
    double StateTime() const { return time; }

    const AnimatedProperties& Properties() const { return properties; }
    /// The offset the position track has added to anchoredPosition; code that sets the node's position
    /// while an offset is applied adds this to keep it.
    Vec2 AppliedPositionOffset() const { return appliedOffset; }

protected:
    void OnDisable() override;

private:
    friend class AnimationSystem;

    /// Called in the animators step.
    void Advance(const Clock& clock);
    const AnimatorState& State() const { return controller->States()[*current]; }
    /// False once a callback has disabled the animator during the step that began at `run`.
    bool StillRunning(uint64_t run) const { return run == epoch && IsActiveAndEnabled(); }
    const AnimatorTransition* ReadyTransition() const;
    bool Holds(const TransitionCondition& condition) const;
    void ChangeState(std::size_t target, uint64_t run);
    void FireDueEvents(uint64_t run);
    void Notify(bool enter, uint64_t run);
    void WriteTracks();
    void WritePositionOffset(Vec2 offset);
    void RaiseEvent(const std::string& handler);
    std::optional<std::size_t> Parameter(std::string_view name, ParameterKind kind) const;

    std::shared_ptr<const AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    std::vector<int> parameterValues;  // by controller parameter; triggers and bools as 0 or 1
    std::optional<std::size_t> current;
    std::optional<std::size_t> pendingPlay;
    double time = 0.0;
    bool atEnd = false;         // the time stands at the state's end
    std::size_t nextEvent = 0;  // the first event of the current cycle not yet fired
    uint64_t epoch = 0;         // counts the disables, so a step notices one made by its callbacks
    std::map<std::string, Event<>, std::less<>> handlers;
    std::set<std::string, std::less<>> reportedMissing;
    AnimatedProperties properties;
    // The position offset: the node's position without it, and what was last written, so an outside
    // move is noticed and kept, while an undisturbed node comes back exactly to its rest position.
    Vec2 appliedOffset;
    Vec2 restPosition;
    Vec2 writtenPosition;
    bool offsetWritten = false;
};

}  // namespace glyphora
