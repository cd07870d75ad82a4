#pragma once

#include <functional>
#include <utility>

#include "engine/routine/Routine.h"

namespace glyphora {

namespace detail {

/// Hands the wait to the routine's runner, which decides on each frame whether it is over.
struct WaitAwaiter {
    RoutineWait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) {
        detail::RoutineChain& chain = *waiting.promise().chain;
        chain.leaf = waiting;
        chain.wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// The awaitables of a Routine. Except for WaitForEndOfFrame, a wait that begins in frame N is first
// checked in the routine phase of frame N + 1 and then once per frame, so a routine resumes at most
// once per frame and never twice in the frame it suspended in. A routine resumes in the first routine
// phase where its wait is over:
//   NextFrame              — always (the next frame);
//   WaitForSeconds(s)      — game time has advanced by s since the wait began (TimeReached);
//   WaitForSecondsRealtime — the same in unscaled time (ignores the time scale and pauses);
//   WaitUntil(c)           — c() is true; checked at once when awaited, so a true c does not wait;
//   WaitForEndOfFrame      — in the end-of-frame phase of the frame the wait began in (the next
//                            frame's if it began in that phase itself), after drawing.
// With a fixed delta of 1/60 s, WaitForSeconds(0.6) begun in frame N resumes in frame N + 36.

struct NextFrame : detail::WaitAwaiter {
    NextFrame() : WaitAwaiter{{WaitKind::NextFrame, 0.0, {}}} {}
};

struct WaitForSeconds : detail::WaitAwaiter {
    /// Negative lengths count as 0 (one frame).
    explicit WaitForSeconds(double seconds) : WaitAwaiter{{WaitKind::GameSeconds, seconds, {}}} {}
};

struct WaitForSecondsRealtime : detail::WaitAwaiter {
    explicit WaitForSecondsRealtime(double seconds) : WaitAwaiter{{WaitKind::RealSeconds, seconds, {}}} {}
};

struct WaitUntil : detail::WaitAwaiter {
    /// `condition` must be callable; it is called on the main thread, at most once per frame.
    explicit WaitUntil(std::function<bool()> condition)
        : WaitAwaiter{{WaitKind::Until, 0.0, std::move(condition)}} {}
    bool await_ready() const { return wait.condition(); }
};

struct WaitForEndOfFrame : detail::WaitAwaiter {
    WaitForEndOfFrame() : WaitAwaiter{{WaitKind::EndOfFrame, 0.0, {}}} {}
};

}  // namespace glyphora
