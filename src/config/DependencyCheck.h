#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "config/DependencyStatus.h"

namespace glyphora {

/// The mobile services' check (and fix-up) of what they need on the device.
class DependencyCheck {
public:
    using Completion = std::function<void(DependencyStatus status)>;

    virtual ~DependencyCheck() = default;

    /// Starts the check. `completion` runs once, on the main thread (queued on the MainThreadDispatcher),
    /// never inside this call; it is dropped when the check is destroyed before answering. Call it from
    /// the main thread, one check at a time.
    virtual void CheckAndFixDependenciesAsync(Completion completion) = 0;
};

/// Our services need nothing from the device, so there is nothing to wait for: the answer Available is
/// queued on the main thread at once and runs in the dispatcher's next pass, without a thread whose
/// scheduling could delay the start. The game's check.
class ImmediateDependencyCheck final : public DependencyCheck {
public:
    ImmediateDependencyCheck() = default;
    ImmediateDependencyCheck(const ImmediateDependencyCheck&) = delete;
    ImmediateDependencyCheck& operator=(const ImmediateDependencyCheck&) = delete;
    /// A queued answer is dropped.
    ~ImmediateDependencyCheck() override { *alive = false; }

    void CheckAndFixDependenciesAsync(Completion completion) override;

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// A check that answers later, as a real one does: Available after `delay`, from a worker
/// thread through the dispatcher, as a real check answers some time after it was asked.
class DelayedDependencyCheck final : public DependencyCheck {
public:
    static constexpr std::chrono::milliseconds DEFAULT_DELAY{100};

    explicit DelayedDependencyCheck(std::chrono::milliseconds delay = DEFAULT_DELAY) : delay(delay) {}
    /// Stops a check that has not answered yet (its answer is dropped) and waits for its thread.
    ~DelayedDependencyCheck() override = default;

    /// A second call while the first waits drops the first answer.
    void CheckAndFixDependenciesAsync(Completion completion) override;

private:
    std::chrono::milliseconds delay;
    std::mutex mutex;
    std::condition_variable_any wake;
    /// Declared last: it stops and joins before the members it uses go.
    std::jthread worker;
};

}  // namespace glyphora
