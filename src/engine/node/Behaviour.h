#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/node/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/TimedCalls.h"

namespace glyphora {

class Node;
class World;

/// A piece of behaviour attached to a node (Node::AddBehaviour), owned by it and freed with it.
///
/// Hooks, all on the main thread, each caught and logged if it throws:
///   Awake      once, when the node is first active in the hierarchy (at once if it already is);
///   OnEnable   each time the behaviour becomes active and enabled (right after Awake the first time);
///   Start      once, in the update phase before its first Update;
///   Update     every frame in the update phase, LateUpdate in the late-update phase;
///   OnDisable  each time it stops being active and enabled, and before OnDestroy if it still was;
///   OnDestroy  once, in the deferred-destruction phase, only if Awake ran.
/// Hooks of nodes built by a template or a scene builder run after the whole build, in tree order.
///
/// Routines and timed calls belong to the behaviour: both stop when it stops being active and enabled
/// (its node deactivated, itself disabled) and when it is destroyed.
///
/// The constructor runs before the behaviour is attached: GetNode() is valid from Awake on, for the
/// behaviour's whole life.
class Behaviour : public RefTarget {
  public:
    Behaviour() = default;
    virtual ~Behaviour() = default;

    Node& GetNode() const { return *node; }
    World& GetWorld() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on a node active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    /// Runs `routine` at once up to its first wait, then frame by frame in the routine phase (see
    /// Waits.h). Refused, with a warning and an invalid handle, while the behaviour is not active and
    /// enabled; the routine is then freed unstarted.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle) { routines.Stop(handle); }
    void StopAllRoutines() { routines.StopAll(); }
    bool IsRoutineRunning(RoutineHandle handle) const { return routines.IsRunning(handle); }

    /// Calls `action` once after `delay` game seconds (see TimedCalls for the exact frame). The name is
    /// the label that CancelInvoke and IsInvoking use. Refused like StartRoutine while inactive.
    void Invoke(std::string name, double delay, std::function<void()> action);
    /// Calls `action` after `delay`, then every `rate` game seconds. A rate that is not positive is
    /// refused with an error.
    void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> action);
    void CancelInvoke(std::string_view name) { timedCalls.Cancel(name); }
    void CancelInvoke() { timedCalls.CancelAll(); }
    bool IsInvoking(std::string_view name) const { return timedCalls.Has(name); }
    bool IsInvoking() const { return !timedCalls.IsEmpty(); }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Node;
    friend class World;

    bool AcceptsTimedWork(std::string_view what) const;

    Node* node = nullptr;  // the owner, which outlives this behaviour
    bool enabled = true;
    bool awoken = false;
    bool live = false;  // OnEnable delivered and OnDisable not yet
    bool started = false;
    RoutineRunner routines;
    TimedCalls timedCalls;
};

}  // namespace glyphora
