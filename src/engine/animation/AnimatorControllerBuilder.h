#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Geometry.h"
#include "engine/tween/Ease.h"

namespace glyphora {

/// A key of a typed track. `ease` shapes the way from the previous key to this one.
template <typename T>
struct Key {
    double time = 0.0;
    T value{};
    Ease ease = Ease::Linear;
};

/// Builds an AnimatorController in code:
///
///     AnimatorControllerBuilder builder;
///     builder.State("Idle").Length(1.0).Loop();
///     builder.State("Pop").Length(0.3).Scale({{0.0, {1, 1}}, {0.15, {1.2f, 1.2f}, Ease::OutQuad}, {0.3, {1,
///     1}}})
///         .AddEvent(0.3, "OnPopped");
///     builder.Transition("Idle", "Pop").OnTrigger("Pop");
///     builder.Transition("Pop", "Idle").AtEnd();
///     std::shared_ptr<const AnimatorController> controller = builder.Build();
///
/// Parameters come from the conditions that name them. The default state is the first one added
/// unless DefaultState names another. References returned by State and Transition stay valid for the
/// builder's life. Every refusal throws std::invalid_argument naming what is wrong: a track's keys are
/// checked when added, everything else by Build.
class AnimatorControllerBuilder {
public:
    /// The shortest looping state: a shorter one would wrap thousands of times in one frame.
    static constexpr double MIN_LOOP_LENGTH = 0.001;

    class StateBuilder {
    public:
        /// Seconds; 0 by default. A looping state needs at least MIN_LOOP_LENGTH.
        StateBuilder& Length(double seconds);
        StateBuilder& Loop(bool value = true);
        StateBuilder& PositionOffset(const std::vector<Key<Vec2>>& keys);
        StateBuilder& Scale(const std::vector<Key<Vec2>>& keys);
        StateBuilder& RotationZ(const std::vector<Key<float>>& keys);
        StateBuilder& RotationX(const std::vector<Key<float>>& keys);
        StateBuilder& Alpha(const std::vector<Key<float>>& keys);
        StateBuilder& Tint(const std::vector<Key<Color>>& keys);
        /// A named float for behaviours to read (AnimatedProperties::Value).
        StateBuilder& Value(std::string name, const std::vector<Key<float>>& keys);
        /// Calls the handlers registered under `handler` at `time` (between 0 and the length).
        StateBuilder& AddEvent(double time, std::string handler);
        StateBuilder& AddBehaviour(std::shared_ptr<StateBehaviour> behaviour);

    private:
        friend class AnimatorControllerBuilder;
        explicit StateBuilder(std::string name) { state.name = std::move(name); }
        StateBuilder& AddTrack(AnimatedProperty property, std::string valueName, std::vector<Keyframe> keys);

        AnimatorState state;
    };

    class TransitionBuilder {
    public:
        /// Taken when the trigger is set; taking the transition resets it.
        TransitionBuilder& OnTrigger(std::string name);
        TransitionBuilder& WhenBool(std::string name, bool value);
        TransitionBuilder& WhenInt(std::string name, IntComparison comparison, int value);
        /// Taken only once the state has reached its end (see AnimatorTransition).
        TransitionBuilder& AtEnd();

    private:
        friend class AnimatorControllerBuilder;
        struct Condition {
            std::string parameter;
            ParameterKind kind;
            IntComparison comparison;
            int value;
        };
        TransitionBuilder(std::optional<std::string> from, std::string to)
            : from(std::move(from)), to(std::move(to)) {}

        std::optional<std::string> from;  // none: from any state
        std::string to;
        bool atEnd = false;
        std::vector<Condition> conditions;
    };

    StateBuilder& State(std::string name);
    /// Transitions out of a state are tried in the order they were added.
    TransitionBuilder& Transition(std::string from, std::string to);
    /// A transition from whatever state plays, its own target included (which restarts it); tried
    /// before the current state's own transitions.
    TransitionBuilder& FromAnyState(std::string to);
    AnimatorControllerBuilder& DefaultState(std::string name);

    std::shared_ptr<const AnimatorController> Build() const;

private:
    static AnimatorTransition BuildTransition(const TransitionBuilder& builder,
                                              const AnimatorController& controller,
                                              std::vector<AnimatorParameter>& parameters);

    std::deque<StateBuilder> states;
    std::deque<TransitionBuilder> transitions;
    std::optional<std::string> defaultState;
};

}  // namespace glyphora
