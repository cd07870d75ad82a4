#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace glyphora {

/// Key to text value. Transparent, so lookups take a std::string_view.
using RemoteConfigValues = std::map<std::string, std::string, std::less<>>;

/// Where a value read from the service came from.
enum class ValueSource {
    /// Neither fetched nor defaulted: the empty text.
    Static,
    Default,
    Remote,
};

struct RemoteConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
};

/// How the last fetch ended. Pending until the first fetch ends, and while a fetch runs.
enum class LastFetchStatus { Success, Failure, Pending };

/// Why the last fetch failed; None unless the status is Failure.
enum class FetchFailureReason {
    None,
    /// The source could not be read, answered with an HTTP error, or sent something that is not a
    /// JSON object of keys to texts, numbers and booleans.
    Error,
    /// The source was asked too recently; see RemoteConfigFetchInfo::throttledEndTime.
    Throttled,
    /// The configured source is no address the service can fetch.
    Other,
};

struct RemoteConfigFetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    /// When the last successful fetch ended; none before the first.
    std::optional<std::chrono::system_clock::time_point> fetchTime;
    /// When the next fetch may go out; set only while the reason is Throttled.
    std::optional<std::chrono::system_clock::time_point> throttledEndTime;
};

/// The outcome of one fetch call; the details are in RemoteConfigFetchInfo.
enum class FetchTaskResult { Succeeded, Failed };

using RemoteConfigClock = std::function<std::chrono::system_clock::time_point()>;

}  // namespace glyphora
