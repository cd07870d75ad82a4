/*
 * Collects states and transitions by name through chained calls, then turns them into a controller
 * that refers to them by index. The typed track methods convert their keys to one common keyframe
 * form, and the transition methods only record names and values. Build copies and checks the
 * states first, then picks the default state and resolves the transitions, because names can be
 * looked up only once all states are in place. Parameters are never declared: the first condition
 * that names one creates it. A refusal throws, so no half-built controller reaches the caller.
 */
#include "engine/animation/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace glyphora {

namespace {

// The overloads pack each value type into the same four floats, with unused components at zero, so
// that ToKeyframes can pick one by the key's type.
TrackValue ToTrackValue(float value) {
    return {value, 0.0f, 0.0f, 0.0f};
}
TrackValue ToTrackValue(Vec2 value) {
    return {value.x, value.y, 0.0f, 0.0f};
}
// Channels are converted to float as they are, without rescaling.
TrackValue ToTrackValue(Color value) {
    return {static_cast<float>(value.r), static_cast<float>(value.g), static_cast<float>(value.b),
            static_cast<float>(value.a)};
}

template <typename T>
std::vector<Keyframe> ToKeyframes(const std::vector<Key<T>>& keys) {
    std::vector<Keyframe> keyframes;
    keyframes.reserve(keys.size());
    for (const Key<T>& key : keys) {
        keyframes.push_back({key.time, ToTrackValue(key.value), key.ease});
    }
    return keyframes;
}

[[noreturn]] void Refuse(const std::string& what) {
    throw std::invalid_argument("animator controller: " + what);
}

// Build runs this on each state before copying it, since length, loop flag and events may be set
// in any order and can be judged together only at the end.
void CheckState(const AnimatorState& state) {
    // The finiteness test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(state.length) || state.length < 0.0) {
        Refuse("state \"" + state.name + "\" has a negative or non-finite length");
    }
    // The length defaults to 0, so a looping state whose Length was never called is refused here
    // too, as 0 is below 0.001.
    if (state.loop && state.length < AnimatorControllerBuilder::MIN_LOOP_LENGTH) {
        Refuse("looping state \"" + state.name + "\" is too short");
    }
    for (const AnimationEvent& event : state.events) {
        // Both ends are allowed: with a length of 0.3, an event at 0.3 passes and one at 0.31 is
        // refused. Writing the test as a negated range also refuses a NaN time, which would
        // otherwise upset the sort in Build.
        if (!(event.time >= 0.0 && event.time <= state.length)) {
            Refuse("event \"" + event.handler + "\" lies outside state \"" + state.name + "\"");
        }
    }
    for (auto track = state.tracks.begin(); track != state.tracks.end(); ++track) {
        // Compares each track only with those before it, which finds every pair once. Property and
        // value name must both match, so several Value tracks may share a state under different
        // names.
        const bool repeated = std::any_of(state.tracks.begin(), track, [&](const AnimationTrack& other) {
            return other.Property() == track->Property() && other.ValueName() == track->ValueName();
        });
        if (repeated) {
            Refuse("state \"" + state.name + "\" animates a property twice");
        }
    }
}

}  // namespace

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Length(double seconds) {
    state.length = seconds;
    return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Loop(bool value) {
    state.loop = value;
    return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::AddTrack(
    AnimatedProperty property, std::string valueName, std::vector<Keyframe> keys) {
    state.tracks.emplace_back(property, std::move(valueName), std::move(keys));
    return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::PositionOffset(
    const std::vector<Key<Vec2>>& keys) {
    return AddTrack(AnimatedProperty::PositionOffset, {}, ToKeyframes(keys));
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Scale(
    const std::vector<Key<Vec2>>& keys) {
    return AddTrack(AnimatedProperty::Scale, {}, ToKeyframes(keys));
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::RotationZ(
    const std::vector<Key<float>>& keys) {
    return AddTrack(AnimatedProperty::RotationZ, {}, ToKeyframes(keys));
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::RotationX(
    const std::vector<Key<float>>& keys) {
    return AddTrack(AnimatedProperty::RotationX, {}, ToKeyframes(keys));
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Alpha(
    const std::vector<Key<float>>& keys) {
    return AddTrack(AnimatedProperty::Alpha, {}, ToKeyframes(keys));
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Tint(
    const std::vector<Key<Color>>& keys) {
    return AddTrack(AnimatedProperty::Tint, {}, ToKeyframes(keys));
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Value(
    std::string name, const std::vector<Key<float>>& keys) {
    if (name.empty()) {
        Refuse("a value track needs a name");
    }
    return AddTrack(AnimatedProperty::Value, std::move(name), ToKeyframes(keys));
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::AddEvent(
    double time, std::string handler) {
    state.events.push_back({time, std::move(handler)});
    return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::AddBehaviour(
    std::shared_ptr<StateBehaviour> behaviour) {
    // Checked at the call, so a null pointer never gets into the state's list.
    if (behaviour == nullptr) {
        Refuse("state \"" + state.name + "\" was given no behaviour");
    }
    state.behaviours.push_back(std::move(behaviour));
    return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::OnTrigger(
    std::string name) {
    // Kind and value are stored in the same shape for all conditions; a trigger carries a fixed 1
    // and Equal.
    conditions.push_back({std::move(name), ParameterKind::Trigger, IntComparison::Equal, 1});
    return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::WhenBool(
    std::string name, bool value) {
    // The bool becomes 1 or 0 because conditions hold their value as an int.
    conditions.push_back({std::move(name), ParameterKind::Bool, IntComparison::Equal, value ? 1 : 0});
    return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::WhenInt(
    std::string name, IntComparison comparison, int value) {
    conditions.push_back({std::move(name), ParameterKind::Int, comparison, value});
    return *this;
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::AtEnd() {
    atEnd = true;
    return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::State(std::string name) {
    // The StateBuilder is made here and then moved in, because its constructor is private and the
    // container could not call it. The deque matters as well: adding at its end leaves references
    // to earlier elements valid, where a vector could move them.
    return states.emplace_back(StateBuilder(std::move(name)));
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::Transition(std::string from,
                                                                                    std::string to) {
    return transitions.emplace_back(TransitionBuilder(std::move(from), std::move(to)));
}

AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::FromAnyState(std::string to) {
    // An absent source name marks the transition as leaving any state; Build sorts it into the
    // separate list by that.
    return transitions.emplace_back(TransitionBuilder(std::nullopt, std::move(to)));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    defaultState = std::move(name);
    return *this;
}

// Works on copies and leaves the builder unchanged, so it may be called again for a separate
// controller. The behaviours are held by shared pointer, so controllers built this way share the
// same instances.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() const {
    if (states.empty()) {
        Refuse("no states");
    }
    // The constructor is private and open to this class as a friend, which std::make_shared is
    // not, hence the plain new.
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    for (const StateBuilder& builder : states) {
        // Only the states copied so far are searched, so the second of two equal names is the one
        // that is refused.
        if (controller->FindState(builder.state.name)) {
            Refuse("two states are named \"" + builder.state.name + "\"");
        }
        CheckState(builder.state);
        AnimatorState& state = controller->states.emplace_back(builder.state);
        // Events must be ordered by time, and the stable sort keeps those at the same time in the
        // order they were added. Times added as 0.3, 0.1, 0.3 become 0.1, then the two 0.3 events
        // in their original order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Without a chosen name the index stays 0, the first state added.
    if (defaultState) {
        const std::optional<std::size_t> found = controller->FindState(*defaultState);
        if (!found) {
            Refuse("no state \"" + *defaultState + "\" to start in");
        }
        controller->defaultState = *found;
    }
    for (const TransitionBuilder& builder : transitions) {
        AnimatorTransition transition = BuildTransition(builder, *controller, controller->parameters);
        if (builder.from) {
            // The lookup cannot come back empty, because BuildTransition has already refused an
            // unknown source. Appending in builder order keeps the order in which transitions are
            // tried.
            controller->states[*controller->FindState(*builder.from)].transitions.push_back(
                std::move(transition));
        } else {
            controller->anyState.push_back(std::move(transition));
        }
    }
    return controller;
}

// Resolves one recorded transition against the finished state list. The parameters argument is the
// controller's own list, which grows here and is carried from one transition to the next, so equal
// names share one index.
AnimatorTransition AnimatorControllerBuilder::BuildTransition(const TransitionBuilder& builder,
                                                              const AnimatorController& controller,
                                                              std::vector<AnimatorParameter>& parameters) {
    const std::string label = "transition " + builder.from.value_or("(any state)") + " -> " + builder.to;
    if (builder.from && !controller.FindState(*builder.from)) {
        Refuse(label + ": no state \"" + *builder.from + "\"");
    }
    const std::optional<std::size_t> target = controller.FindState(builder.to);
    if (!target) {
        Refuse(label + ": no state \"" + builder.to + "\"");
    }
    // With no conditions and no AtEnd there would be nothing to hold the transition back, as an
    // empty list of conditions counts as fulfilled.
    if (!builder.atEnd && builder.conditions.empty()) {
        Refuse(label + " needs a condition or AtEnd");
    }
    AnimatorTransition transition{*target, builder.atEnd, {}};
    for (const TransitionBuilder::Condition& condition : builder.conditions) {
        auto known = std::find_if(
            parameters.begin(), parameters.end(),
            [&](const AnimatorParameter& parameter) { return parameter.name == condition.parameter; });
        if (known == parameters.end()) {
            parameters.push_back({condition.parameter, condition.kind});
            // Adding may reallocate the vector and invalidate the iterator, so it is taken again
            // and now points at the new last element.
            known = parameters.end() - 1;
        } else if (known->kind != condition.kind) {
            Refuse(label + ": parameter \"" + condition.parameter + "\" is used as two kinds");
        }
        // The iterator's distance from the start is the parameter's index. If the first condition
        // names "Pop" and the next "Count", they get 0 and 1, and a later "Pop" gets 0 again.
        transition.conditions.push_back({static_cast<std::size_t>(known - parameters.begin()), condition.kind,
                                         condition.comparison, condition.value});
    }
    return transition;
}

}  // namespace glyphora
