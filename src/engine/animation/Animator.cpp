/*
 * Runs a state machine over a shared, constant controller and writes the current state's tracks to
 * the node. Setters and Play only record requests; Advance acts on them during the frame step,
 * alternating between taking transitions and spending the frame's time. State behaviours and event
 * handlers run in the middle of that work and may disable the animator. Therefore each call that
 * can reach them is followed by a StillRunning check against the epoch taken at the start of the
 * step, and code after such a call must not use the current state before checking.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/time/Clock.h"

namespace glyphora {

namespace {

// More changes than this in one step means a cycle of states that take no time.
constexpr int MAX_CHANGES_PER_STEP = 32;

// Clamping comes before the cast because an ease may overshoot the range: 260 becomes 255 and -4
// becomes 0 instead of wrapping.
uint8_t ToChannel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

const char* KindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Trigger:
            return "a trigger";
        case ParameterKind::Bool:
            return "a bool";
        case ParameterKind::Int:
            return "an integer";
    }
    return "a parameter";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller(std::move(controller)) {
    if (this->controller == nullptr) {
        throw std::invalid_argument("an animator needs a controller");
    }
    // One slot per controller parameter, in the same order, so that an index from FindParameter
    // and the index in a condition address the same value. All start at 0, meaning unset, false or
    // zero.
    parameterValues.assign(this->controller->Parameters().size(), 0);
}

// Shared lookup of all the parameter accessors. An empty result makes setters do nothing and
// getters return false or 0, so a wrong name or kind never touches another parameter's slot.
std::optional<std::size_t> Animator::Parameter(std::string_view name, ParameterKind kind) const {
    const std::optional<std::size_t> index = controller->FindParameter(name);
    if (!index) {
        if (DebugLog::IsEnabled()) {
            DebugLog::Write("Animator of " + GetNode().Path() + ": no parameter \"" + std::string(name) +
                            "\"");
        }
        return std::nullopt;
    }
    if (controller->Parameters()[*index].kind != kind) {
        Log::Warning("Animator of " + GetNode().Path() + ": \"" + std::string(name) + "\" is not " +
                     KindName(kind));
        return std::nullopt;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (const auto index = Parameter(name, ParameterKind::Trigger)) {
        parameterValues[*index] = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const auto index = Parameter(name, ParameterKind::Trigger)) {
        parameterValues[*index] = 0;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto index = Parameter(name, ParameterKind::Trigger);
    return index && parameterValues[*index] != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const auto index = Parameter(name, ParameterKind::Bool)) {
        parameterValues[*index] = value ? 1 : 0;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto index = Parameter(name, ParameterKind::Bool);
    return index && parameterValues[*index] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const auto index = Parameter(name, ParameterKind::Int)) {
        parameterValues[*index] = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const auto index = Parameter(name, ParameterKind::Int);
    return index ? parameterValues[*index] : 0;
}

bool Animator::Play(std::string_view stateName) {
    const std::optional<std::size_t> state = controller->FindState(stateName);
    if (!state) {
        Log::Error("Animator of " + GetNode().Path() + ": no state \"" + std::string(stateName) +
                   "\" to play");
        return false;
    }
    // Only the latest request is kept: a second Play before the next step replaces the first.
    pendingPlay = state;
    return true;
}

// Looks up by string_view first, so a string is built only for a new name. Map entries stay in
// place when others are added, so a handler may register a new name while another event is being
// raised.
Subscription Animator::AddEventHandler(std::string_view handler, std::function<void()> action) {
    auto found = handlers.find(handler);
    if (found == handlers.end()) {
        found = handlers.try_emplace(std::string(handler)).first;
    }
    return found->second.Subscribe(std::move(action));
}

std::string_view Animator::CurrentStateName() const {
    return current ? std::string_view(State().name) : std::string_view();
}

void Animator::OnDisable() {
    // Makes StillRunning fail for a step in progress even if the same callback enables the
    // animator again straight away; the enabled flag alone would miss that.
    ++epoch;
    // The applied position offset is deliberately absent from this reset: it is still part of the
    // node's position, and the next write has to account for it.
    current.reset();
    pendingPlay.reset();
    time = 0.0;
    atEnd = false;
    nextEvent = 0;
}

void Animator::Advance(const Clock& clock) {
    const uint64_t run = epoch;
    const double delta =
        updateMode == AnimatorUpdateMode::Normal ? clock.DeltaTime() : clock.UnscaledDeltaTime();
    // After a long frame the animation continues from where it was instead of skipping ahead by
    // the whole gap.
    double remaining = std::min(delta, Clock::MAX_GAME_DELTA);
    if (!current || pendingPlay) {
        const std::size_t target = pendingPlay.value_or(controller->DefaultState());
        // Cleared before the change, so that a Play requested by one of the callbacks below
        // survives for the next step.
        pendingPlay.reset();
        ChangeState(target, run);
        if (!StillRunning(run)) {
            return;
        }
    }
    // Each pass does one thing: take a transition, wrap a loop, or spend time. With a length of
    // 1.0, a time of 0.9 and 0.25 left, the first pass stops at 1.0 and keeps 0.15; the next pass
    // takes a ready transition or wraps, and the 0.15 goes to the new state or cycle.
    for (int changes = 0;;) {
        if (const AnimatorTransition* transition = ReadyTransition()) {
            // The 33rd change is refused before its triggers are reset, so they remain set for the
            // next step. The tracks are still written after the break.
            if (++changes > MAX_CHANGES_PER_STEP) {
                Log::Warning("Animator of " + GetNode().Path() +
                             " keeps changing state without time passing");
                break;
            }
            // Triggers are used up before the state changes, so one set again by an exit or enter
            // callback counts as new and is not lost.
            for (const TransitionCondition& condition : transition->conditions) {
                if (condition.kind == ParameterKind::Trigger) {
                    parameterValues[condition.parameter] = 0;
                }
            }
            ChangeState(transition->target, run);
            if (!StillRunning(run)) {
                return;
            }
            continue;
        }
        const AnimatorState& state = State();
        if (atEnd) {
            if (!state.loop) {
                break;  // holds its last frame
            }
            // Resetting nextEvent lets the events fire again in each cycle, those at time 0
            // included. The wrap needs no time left, so a loop that lands exactly on its end shows
            // its first frame.
            time = 0.0;
            atEnd = false;
            nextEvent = 0;
            FireDueEvents(run);
            if (!StillRunning(run)) {
                return;
            }
            continue;
        }
        if (remaining <= 0.0) {
            break;
        }
        const double toEnd = state.length - time;
        if (TimeReached(remaining, toEnd)) {
            // The leftover is kept from going negative, because TimeReached and not a plain
            // comparison chose this branch.
            remaining = std::max(0.0, remaining - toEnd);
            // Set to the length itself instead of adding up, so the last frame is sampled without
            // rounding error.
            time = state.length;
            atEnd = true;
        } else {
            time += remaining;
            remaining = 0.0;
        }
        // Runs before the next search for a transition, so events placed at the end of a state
        // fire before the state is left.
        FireDueEvents(run);
        if (!StillRunning(run)) {
            return;
        }
    }
    WriteTracks();
}

// The first match wins, so the order of the lists and of their entries is the priority. A
// transition without conditions is ready at once, or at the end if it waits for it. The returned
// pointer refers to the controller's own data.
const AnimatorTransition* Animator::ReadyTransition() const {
    const auto ready = [this](const AnimatorTransition& transition) {
        return (!transition.atEnd || atEnd) &&
               std::all_of(transition.conditions.begin(), transition.conditions.end(),
                           [this](const TransitionCondition& condition) { return Holds(condition); });
    };
    for (const auto* list : {&controller->AnyStateTransitions(), &State().transitions}) {
        const auto found = std::find_if(list->begin(), list->end(), ready);
        if (found != list->end()) {
            return &*found;
        }
    }
    return nullptr;
}

// Triggers and bools go through the same integer comparison, being stored as 0 or 1.
bool Animator::Holds(const TransitionCondition& condition) const {
    const int value = parameterValues[condition.parameter];
    switch (condition.comparison) {
        case IntComparison::Equal:
            return value == condition.value;
        case IntComparison::NotEqual:
            return value != condition.value;
        case IntComparison::Greater:
            return value > condition.value;
        case IntComparison::Less:
            return value < condition.value;
    }
    return false;
}

// Also serves the first entry, where there is no state to leave, and a change to the same state,
// which restarts it.
void Animator::ChangeState(std::size_t target, uint64_t run) {
    if (current) {
        // Must come before the exit notification and the assignment of the target, since both
        // WriteTracks and Notify read the current state.
        WriteTracks();
        Notify(false, run);
        if (!StillRunning(run)) {
            return;
        }
    }
    current = target;
    time = 0.0;
    nextEvent = 0;
    // A state of zero length is at its end on entry, so its end transitions are ready without
    // using any of the step's time.
    atEnd = TimeReached(0.0, State().length);
    Notify(true, run);
    if (StillRunning(run)) {
        FireDueEvents(run);
    }
}

// An exception from one behaviour is logged and the rest are still told. The check after each call
// also covers a behaviour that disabled the animator and then threw. The state reference outlives
// such a disable because it points into the controller.
void Animator::Notify(bool enter, uint64_t run) {
    const AnimatorState& state = State();
    for (const std::shared_ptr<StateBehaviour>& behaviour : state.behaviours) {
        try {
            if (enter) {
                behaviour->OnStateEnter(*this, state.name);
            } else {
                behaviour->OnStateExit(*this, state.name);
            }
        } catch (const std::exception& error) {
            Log::Error("A state behaviour of " + state.name + " failed: " + error.what());
        } catch (...) {
            Log::Error("A state behaviour of " + state.name + " failed with an unknown error");
        }
        if (!StillRunning(run)) {
            return;
        }
    }
}

void Animator::FireDueEvents(uint64_t run) {
    const AnimatorState& state = State();
    // Stops at the first event not yet due, so it counts on events sorted by time. Moving from 0.1
    // to 0.5 with events at 0.2, 0.5 and 0.7 fires the first two.
    while (nextEvent < state.events.size() && TimeReached(time, state.events[nextEvent].time)) {
        // The index moves on before the handler runs; advancing it afterwards would overwrite the
        // reset made by OnDisable.
        RaiseEvent(state.events[nextEvent++].handler);
        if (!StillRunning(run)) {
            return;
        }
    }
}

void Animator::RaiseEvent(const std::string& handler) {
    const auto found = handlers.find(handler);
    // An entry can remain with no handlers once their tokens are gone, so an existing name is not
    // proof of a listener.
    if (found == handlers.end() || found->second.HandlerCount() == 0) {
        if (reportedMissing.insert(handler).second) {
            Log::Warning("Animation event \"" + handler + "\" of " + GetNode().Path() + " has no handler");
        }
        return;
    }
    found->second.Raise();
}

void Animator::WriteTracks() {
    RectTransform& transform = GetNode().Transform();
    // Tracks are written in list order, so of two tracks for the same property the later one
    // decides.
    for (const AnimationTrack& track : State().tracks) {
        const TrackValue value = track.Sample(time);
        switch (track.Property()) {
            case AnimatedProperty::PositionOffset:
                WritePositionOffset({value[0], value[1]});
                break;
            case AnimatedProperty::Scale:
                transform.scale = {value[0], value[1]};
                break;
            case AnimatedProperty::RotationZ:
                transform.rotationZ = value[0];
                break;
            case AnimatedProperty::RotationX:
                transform.rotationX = value[0];
                break;
            case AnimatedProperty::Alpha:
                transform.alpha = value[0];
                break;
            case AnimatedProperty::Tint:
                properties.tint = {ToChannel(value[0]), ToChannel(value[1]), ToChannel(value[2]),
                                   ToChannel(value[3])};
                break;
            case AnimatedProperty::Value:
                properties.SetValue(track.ValueName(), value[0]);
                break;
        }
    }
}

void Animator::WritePositionOffset(Vec2 offset) {
    Vec2& position = GetNode().Transform().anchoredPosition;
    // With a rest position of x = 100 and an offset of 10 the node stands at 110. If other code
    // moves it to 150, the rest position becomes 140, and a next offset of 4 gives 144. Without
    // such a move the stored rest position is reused, so repeated adding and subtracting cannot
    // build up rounding error.
    if (!offsetWritten || !(position == writtenPosition)) {
        restPosition = position - appliedOffset;  // first write, or moved from outside since the last one
    }
    position = restPosition + offset;
    writtenPosition = position;
    appliedOffset = offset;
    offsetWritten = true;
}

}  // namespace glyphora
