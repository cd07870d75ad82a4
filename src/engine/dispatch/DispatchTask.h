#pragma once

#include <chrono>
#include <future>
#include <utility>

#include "engine/routine/Waits.h"

namespace glyphora {

/// The completion of an action queued with MainThreadDispatcher::EnqueueAsync. Copies share it.
/// It completes when the action has run on the main thread, with the action's error if it threw, or
/// with std::future_error (broken promise) if the action was dropped unrun (its queue was reset).
class DispatchTask {
  public:
    explicit DispatchTask(std::shared_future<void> future) : future(std::move(future)) {}

    /// Any thread.
    bool IsDone() const { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    /// Blocks until done and rethrows the action's error. From another thread only: on the main thread
    /// it would wait for a pass that cannot run.
    void Get() const { future.get(); }

    /// Inside a Routine: waits frame by frame until done, then rethrows the action's error.
    struct Awaiter : WaitUntil {
        std::shared_future<void> future;
        void await_resume() const { future.get(); }
    };
    Awaiter operator co_await() const {
        return Awaiter{WaitUntil([done = *this] { return done.IsDone(); }), future};
    }

  private:
    std::shared_future<void> future;
};

}  // namespace glyphora
