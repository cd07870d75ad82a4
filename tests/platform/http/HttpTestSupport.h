#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace glyphora::testing {

/// Calls `poll` every few milliseconds until `done()` holds; false when `timeout` passed first.
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        poll();
    }
    return true;
}

}  // namespace glyphora::testing
