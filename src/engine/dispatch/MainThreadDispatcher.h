#pragma once

#include <functional>
#include <stdexcept>

#include "engine/dispatch/DispatchTask.h"
#include "engine/node/Behaviour.h"
#include "engine/routine/Routine.h"

namespace glyphora {

/// Raised when something is queued while no dispatcher object exists.
class MainThreadDispatcherMissing : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The main thread's queue of actions. Any thread may queue; the dispatcher object's Update (the
/// update phase of every frame) empties the queue on the main thread, starting each action as a
/// routine of the dispatcher, so the action's first step runs inside that pass.
///
/// The queue is process-wide and guarded by one recursive lock, which the pass holds while it runs the
/// actions: an action queued by an action (on the main thread) joins the same pass, one queued by
/// another thread meanwhile waits for the lock and runs in the next frame's pass. Actions run in the
/// order they were queued. Actions must be short and must never wait for another thread that queues.
///
/// Instance: the first dispatcher object created; later ones do not replace it and their Update does
/// nothing. When the instance is destroyed there is none until another dispatcher is created. Keep the
/// dispatcher on a node kept across scenes, since callbacks may arrive at any time.
class MainThreadDispatcher final : public Behaviour {
  public:
    MainThreadDispatcher();
    ~MainThreadDispatcher() override;

    /// The dispatcher (main thread use). Logs and raises MainThreadDispatcherMissing when none exists.
    static MainThreadDispatcher& Instance();
    /// Any thread: queues the start of `routine` on the dispatcher. Logs and raises
    /// MainThreadDispatcherMissing, queuing nothing, when no dispatcher exists.
    static void Enqueue(Routine routine);
    /// Any thread: queues a routine that runs `action`, waits one frame and ends. An error thrown by the
    /// action ends only its routine and goes to the log. Raises like Instance().
    static void Enqueue(std::function<void()> action);
    /// Any thread: like Enqueue(action), but the error is handed to the returned task instead of the log.
    static DispatchTask EnqueueAsync(std::function<void()> action);

    /// For tests: drops every queued action unrun.
    static void ResetForTests();

  protected:
    void Update() override;
};

/// Spelling used by service callbacks: `ThreadExtensions::InvokeInMainThread(action)`.
class ThreadExtensions {
  public:
    /// The same as MainThreadDispatcher::Enqueue(action).
    static void InvokeInMainThread(std::function<void()> action) {
        MainThreadDispatcher::Enqueue(std::move(action));
    }
};

}  // namespace glyphora
