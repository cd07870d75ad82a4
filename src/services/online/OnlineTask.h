#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

namespace glyphora {

/// The error an OnlineTask failed with.
class OnlineTaskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class OnlinePromise;

/// The pending result of an online operation: later a value, or an error with a message. Copies share
/// the result. An error that nobody looked at (Error, Value or co_await) by the time the last copy
/// goes is logged as an unhandled error, so a failure is never lost silently. Main thread only.
template <typename T>
class OnlineTask {
public:
    bool IsDone() const { return state->value.has_value() || state->error.has_value(); }
    bool IsFaulted() const { return state->error.has_value(); }

    /// The error's message once faulted, else none. Counts as handling the error.
    std::optional<std::string> Error() const {
        state->observed = true;
        return state->error;
    }
    /// The value once done without error; throws OnlineTaskError with the error, or std::logic_error
    /// while pending.
    const T& Value() const {
        state->observed = true;
        if (state->error) {
            throw OnlineTaskError(*state->error);
        }
        if (!state->value) {
            throw std::logic_error("the online operation has not completed");
        }
        return *state->value;
    }

    /// Inside a Routine: waits frame by frame until done, then gives the value or throws the error.
    struct Awaiter : WaitUntil {
        OnlineTask task;
        const T& await_resume() const { return task.Value(); }
    };
    Awaiter operator co_await() const {
        return Awaiter{WaitUntil([done = *this] { return done.IsDone(); }), *this};
    }

private:
    friend class OnlinePromise<T>;

    struct State {
        std::optional<T> value;
        std::optional<std::string> error;
        bool observed = false;

        ~State() {
            if (error && !observed) {
                Log::Error("Unhandled error of an online operation: " + *error);
            }
        }
    };

    explicit OnlineTask(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

/// The side that completes an OnlineTask. The first Succeed or Fail decides; later ones are ignored
/// and answer false.
template <typename T>
class OnlinePromise {
public:
    OnlinePromise() : state(std::make_shared<typename OnlineTask<T>::State>()) {}

    OnlineTask<T> Task() const { return OnlineTask<T>(state); }
    bool IsSettled() const { return state->value.has_value() || state->error.has_value(); }

    bool Succeed(T value) {
        if (IsSettled()) {
            return false;
        }
        state->value = std::move(value);
        return true;
    }
    bool Fail(std::string message) {
        if (IsSettled()) {
            return false;
        }
        state->error = std::move(message);
        return true;
    }

private:
    std::shared_ptr<typename OnlineTask<T>::State> state;
};

}  // namespace glyphora
