#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationTrack.h"
#include "engine/animation/StateBehaviour.h"

namespace glyphora {

enum class ParameterKind { Trigger, Bool, Int };
enum class IntComparison { Equal, NotEqual, Greater, Less };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
};

/// One condition of a transition: a trigger that is set, a bool equal to `value` (0 or 1), or an
/// integer compared with `value`.
struct TransitionCondition {
    std::size_t parameter = 0;  // index into AnimatorController::Parameters()
    ParameterKind kind = ParameterKind::Trigger;
    IntComparison comparison = IntComparison::Equal;
    int value = 0;
};

/// A way out of a state (or out of any state). It is taken when every condition holds and, with
/// `atEnd`, when the state has reached its end: a plain state from its end on, a looping one at the end
/// of each cycle.
struct AnimatorTransition {
    std::size_t target = 0;
    bool atEnd = false;
    std::vector<TransitionCondition> conditions;
};

/// A timed animation event: at `time` into its state the animator calls the handlers registered under
/// `handler` (Animator::AddEventHandler).
struct AnimationEvent {
    double time = 0.0;
    std::string handler;
};

struct AnimatorState {
    std::string name;
    double length = 0.0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
    std::vector<AnimatorTransition> transitions;  // in the order they are tried
};

/// The state machine that animators play: states, transitions, parameters. Built once with
/// AnimatorControllerBuilder, immutable afterwards and shared by every animator that plays it.
class AnimatorController {
public:
    const std::vector<AnimatorState>& States() const { return states; }
    std::optional<std::size_t> FindState(std::string_view name) const;
    std::size_t DefaultState() const { return defaultState; }
    /// Tried before the current state's own transitions, in the order they were added.
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    std::optional<std::size_t> FindParameter(std::string_view name) const;

private:
    friend class AnimatorControllerBuilder;
    AnimatorController() = default;

    std::vector<AnimatorState> states;
    std::size_t defaultState = 0;
    std::vector<AnimatorTransition> anyState;
    std::vector<AnimatorParameter> parameters;
};

}  // namespace glyphora
