/*
 * Init only queues its completion and marks the start; the next Poll switches to initialized and
 * runs what was queued. Activations before that Poll write nothing.
 */
#include "platform/online/LocalSocialSdk.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace glyphora {

LocalSocialSdk::LocalSocialSdk(const std::filesystem::path& stateDir, AnalyticsClock clock)
    : journal(stateDir / "social" / "activations.jsonl", "social", std::move(clock)) {}

void LocalSocialSdk::Init(std::function<void()> completion) {
    if (completion) {
        waiting.push_back(std::move(completion));
    }
    initializing = true;
}

void LocalSocialSdk::ActivateApp() {
    if (initialized) {
        journal.Write("activate_app", nlohmann::ordered_json::object());
    }
}

std::size_t LocalSocialSdk::Poll() {
    if (!initializing) {
        return 0;
    }
    initializing = false;
    initialized = true;
    // Emptied before the loop, so a completion that calls Init queues for the next Poll instead of
    // changing the vector being walked.
    const std::vector<std::function<void()>> ready = std::exchange(waiting, {});
    for (const auto& completion : ready) {
        completion();
    }
    return ready.size();
}

}  // namespace glyphora
