#pragma once

#include <chrono>
#include <optional>

namespace glyphora {

class PreferenceStore;

/// Keeps a server from being asked more often than once per `minimumInterval`, across restarts: the
/// time of the last request lives in the preference store under LAST_FETCH_KEY (milliseconds since
/// 1970-01-01 UTC, a 64-bit integer). A stored time later than now (the clock was set back) throttles
/// nothing. Main thread only, like the store.
class FetchThrottle {
public:
    static constexpr const char* LAST_FETCH_KEY = "RemoteConfigLastFetchUtc";

    /// `store` must outlive the throttle.
    FetchThrottle(PreferenceStore& store, std::chrono::milliseconds minimumInterval);

    /// When the next request may go out, if that is later than `now`; std::nullopt when it may go now.
    std::optional<std::chrono::system_clock::time_point> ThrottledUntil(
        std::chrono::system_clock::time_point now) const;
    /// Notes a request sent at `now`.
    void RecordRequest(std::chrono::system_clock::time_point now);

private:
    PreferenceStore& store;
    std::chrono::milliseconds minimumInterval;
};

}  // namespace glyphora
