#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace glyphora::testing {

/// Calls `poll` until `done` holds or five real seconds pass (a worker thread is answering); returns
/// whether `done` held.
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (true) {
        poll();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace glyphora::testing
