#include "config/DependencyCheck.h"

#include <utility>

#include "engine/dispatch/MainThreadDispatcher.h"

namespace glyphora {

void ImmediateDependencyCheck::CheckAndFixDependenciesAsync(Completion completion) {
    try {
        MainThreadDispatcher::Enqueue([living = alive, completion = std::move(completion)] {
            if (*living) {
                completion(DependencyStatus::Available);
            }
        });
    } catch (const MainThreadDispatcherMissing&) {
        // Logged by the dispatcher; with no main-thread queue there is nobody to answer.
    }
}

void DelayedDependencyCheck::CheckAndFixDependenciesAsync(Completion completion) {
    worker = std::jthread([this, completion = std::move(completion)](std::stop_token stop) {
        {
            std::unique_lock lock(mutex);
            // Ends early only when the check is stopped.
            wake.wait_for(lock, stop, delay, [] { return false; });
        }
        if (stop.stop_requested()) {
            return;
        }
        try {
            MainThreadDispatcher::Enqueue([completion] { completion(DependencyStatus::Available); });
        } catch (const MainThreadDispatcherMissing&) {
            // Logged by the dispatcher; with no main-thread queue there is nobody to answer.
        }
    });
}

}  // namespace glyphora
