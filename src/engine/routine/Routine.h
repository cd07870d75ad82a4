#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace glyphora {

/// What a suspended routine waits for (see Waits.h for the awaitables that produce these).
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };

struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    /// GameSeconds, RealSeconds: the length of the wait.
    double seconds = 0.0;
    /// Until: checked once per frame.
    std::function<bool()> condition;
};

namespace detail {

/// Shared by the coroutines of one started routine and the routines it awaits: the innermost
/// suspended coroutine, which is the one to resume, and what it waits for.
struct RoutineChain {
    std::coroutine_handle<> leaf;
    RoutineWait wait;
};

struct NestedRoutineAwaiter;

}  // namespace detail

/// A frame-stepped routine: a C++20 coroutine returning Routine, which may co_await the waits of
/// Waits.h or another Routine (run nested, to its end). Creating one runs nothing; the body runs when a
/// behaviour starts it (Behaviour::StartRoutine) or when another routine awaits it.
///
/// A Routine owns its coroutine frame: destroying an unstarted Routine, or stopping a started one
/// mid-wait, frees the frame and, through it, the frames of the routines it is awaiting.
///
/// Write routines as member or free functions. Parameters are copied into the frame when taken by
/// value; references and lambda captures are not, so a capturing lambda coroutine would read a dead
/// closure.
///
/// An exception that escapes a nested routine is rethrown at its parent's co_await (the parent may
/// catch it); one that escapes the outermost routine ends it and is logged by its runner.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept {
            const std::coroutine_handle<> parent = finished.promise().continuation;
            return parent ? parent : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineChain* chain = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Free();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Free(); }

    /// False for a default-constructed or moved-from routine.
    bool IsValid() const { return static_cast<bool>(handle); }
    /// True once the body has run to its end (normally or by an exception).
    bool IsDone() const { return handle && handle.done(); }

    /// Awaiting a routine runs it at once, in the same frame, up to its first wait; the awaiting
    /// routine continues right after the nested one ends, in the same frame.
    detail::NestedRoutineAwaiter operator co_await() &&;

  private:
    friend class RoutineRunner;
    friend struct detail::NestedRoutineAwaiter;

    explicit Routine(Handle handle) : handle(handle) {}
    void Free() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    Handle handle;
};

namespace detail {

struct NestedRoutineAwaiter {
    Routine child;

    bool await_ready() const noexcept { return !child.handle || child.handle.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept {
        Routine::promise_type& promise = child.handle.promise();
        promise.chain = parent.promise().chain;
        promise.continuation = parent;
        return child.handle;
    }
    void await_resume() const {
        if (child.handle && child.handle.promise().error) {
            std::rethrow_exception(child.handle.promise().error);
        }
    }
};

}  // namespace detail

inline detail::NestedRoutineAwaiter Routine::operator co_await() && {
    return detail::NestedRoutineAwaiter{std::move(*this)};
}

}  // namespace glyphora
