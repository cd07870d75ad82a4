/*
 * Starts a behaviour's routines and timed calls, and has the world sync when its enabled flag
 * changes. Both kinds of work first pass AcceptsTimedWork, which warns and refuses while the
 * behaviour is inactive. Accepted work goes to the behaviour's own runner or timed calls, measured
 * by the world's clock.
 */
#include "engine/node/Behaviour.h"

#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"

namespace glyphora {

World& Behaviour::GetWorld() const {
    return node->GetWorld();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    node->GetWorld().Sync(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    // The node is null until the behaviour is attached, for example in its constructor.
    return enabled && node != nullptr && node->IsActiveInHierarchy();
}

bool Behaviour::AcceptsTimedWork(std::string_view what) const {
    if (IsActiveAndEnabled()) {
        return true;
    }
    Log::Warning(std::string(what) + " refused: a behaviour of " + node->Path() + " is inactive or disabled");
    return false;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!AcceptsTimedWork("A routine")) {
        return {};
    }
    const World& world = GetWorld();
    return routines.Start(std::move(routine), world.GetClock(), world.CurrentRoutinePhase());
}

void Behaviour::Invoke(std::string name, double delay, std::function<void()> action) {
    if (AcceptsTimedWork("Invoke of " + name)) {
        timedCalls.Add(std::move(name), delay, 0.0, std::move(action), GetWorld().GetClock());
    }
}

void Behaviour::InvokeRepeating(std::string name, double delay, double rate, std::function<void()> action) {
    // Written as a negation so that NaN is refused too, since it fails every comparison.
    if (!(rate > 0.0)) {
        Log::Error("InvokeRepeating of " + name + " refused: the repeat rate must be above 0");
        return;
    }
    if (AcceptsTimedWork("InvokeRepeating of " + name)) {
        timedCalls.Add(std::move(name), delay, rate, std::move(action), GetWorld().GetClock());
    }
}

}  // namespace glyphora
