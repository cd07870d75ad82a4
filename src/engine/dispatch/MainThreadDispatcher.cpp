/*
 * Collects routines from any thread and starts them from the instance's Update. Both action forms
 * wrap the action in a coroutine and hand it to Enqueue(Routine), the one place that adds to the
 * queue; EnqueueAsync also ties a promise to the task it returns. Queue, instance pointer and lock
 * share one object, and a dispatcher must exist before anything is queued.
 */
#include "engine/dispatch/MainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

namespace glyphora {
namespace {

constexpr const char* OBJECT_MISSING =
    "MainThreadDispatcher could not find the MainThreadDispatcher object. Please ensure you have added the "
    "MainThreadDispatcher template to your scene.";
constexpr const char* INSTANCE_MISSING = "MainThreadDispatcher instance is missing";

// Made on first use; shared by all threads. Recursive, so the pass may run actions that queue more.
struct SharedQueue {
    std::recursive_mutex mutex;
    std::deque<Routine> actions;
    MainThreadDispatcher* instance = nullptr;
};

SharedQueue& Shared() {
    static SharedQueue shared;
    return shared;
}

[[noreturn]] void Raise(const char* message) {
    Log::Error(message);
    throw MainThreadDispatcherMissing(message);
}

// The action is taken by value so that it lives in the coroutine frame. A reference would dangle,
// since the caller has returned by the time the pass runs it.
Routine RunThenWaitFrame(std::function<void()> action) {
    action();
    co_await NextFrame();
}

Routine RunIntoPromise(std::function<void()> action, std::shared_ptr<std::promise<void>> done) {
    try {
        action();
        done->set_value();
    } catch (...) {
        // Caught here, the error reaches whoever waits on the task and does not leave the routine.
        done->set_exception(std::current_exception());
    }
    co_await NextFrame();
}

}  // namespace

MainThreadDispatcher::MainThreadDispatcher() {
    SharedQueue& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (shared.instance == nullptr) {
        shared.instance = this;
    }
}

MainThreadDispatcher::~MainThreadDispatcher() {
    SharedQueue& shared = Shared();
    std::lock_guard lock(shared.mutex);
    // A later dispatcher that is destroyed must not unregister the first one.
    if (shared.instance == this) {
        shared.instance = nullptr;
    }
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    SharedQueue& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (shared.instance == nullptr) {
        Raise(OBJECT_MISSING);
    }
    return *shared.instance;
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    SharedQueue& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (shared.instance == nullptr) {
        Raise(INSTANCE_MISSING);
    }
    shared.actions.push_back(std::move(routine));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // Called for its check alone, which raises before a routine is built. The lock is released
    // afterwards, so Enqueue(Routine) checks again.
    Instance();
    Enqueue(RunThenWaitFrame(std::move(action)));
}

DispatchTask MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    Instance();
    auto done = std::make_shared<std::promise<void>>();
    // The future must be taken before done is moved away. After the move the routine is the
    // promise's sole owner, so dropping it unrun breaks the promise and wakes the waiters.
    DispatchTask task(done->get_future().share());
    Enqueue(RunIntoPromise(std::move(action), std::move(done)));
    return task;
}

void MainThreadDispatcher::ResetForTests() {
    SharedQueue& shared = Shared();
    std::lock_guard lock(shared.mutex);
    // Declared after lock, so the dropped routines are destroyed while the lock is still held. By
    // then the queue is already empty.
    std::deque<Routine> dropped = std::move(shared.actions);
    shared.actions.clear();
}

void MainThreadDispatcher::Update() {
    SharedQueue& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (shared.instance != this) {
        return;
    }
    while (!shared.actions.empty()) {
        Routine next = std::move(shared.actions.front());
        // Taken off before it starts, so an action that queues more or resets the queue finds only
        // routines not yet started.
        shared.actions.pop_front();
        StartRoutine(std::move(next));
    }
}

}  // namespace glyphora
