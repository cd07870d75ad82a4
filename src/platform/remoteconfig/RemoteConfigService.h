#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpTypes.h"
#include "platform/remoteconfig/FetchThrottle.h"
#include "platform/remoteconfig/RemoteConfigTypes.h"

namespace glyphora {

class HttpClient;
class PreferenceStore;

struct RemoteConfigSettings {
    /// Where the values come from: "file://PATH" (the path as written, no decoding; a relative one is
    /// taken from the working folder, so the caller makes it absolute) or an http:// or https://
    /// address fetched through the HTTP client.
    std::string source;
    /// The least time between two requests to an http(s) source; zero never throttles. Every start
    /// fetches once (no cache), so this only stops a game restarted in a loop from hammering the
    /// server; a long interval would leave every restart within it on defaults. Files are never
    /// throttled.
    std::chrono::seconds minimumFetchInterval{60};
    /// Bounds of a fetch; the body size limit holds for files too.
    HttpLimits limits{std::chrono::seconds(5), std::chrono::seconds(15), 1024 * 1024, 3};
};

/// The remote configuration service: a default set, fetches from the configured source, an activation
/// step, and text values. A fetched set stays invisible until ActivateFetched; defaults and values are
/// kept for the process only (nothing fetched is stored), so a start whose fetch fails runs on
/// defaults.
///
/// Main thread only. Completions run from Poll (files, throttled and refused fetches) or from the
/// HTTP client's Poll (http and https sources): call both once a frame. Destroying the service drops
/// completions that have not run. `http` and `store` must outlive the service.
class RemoteConfigService {
public:
    using FetchCompletion = std::function<void(FetchTaskResult result)>;

    /// `clock` gives the wall-clock time (tests set it); empty means the system clock.
    RemoteConfigService(RemoteConfigSettings settings, HttpClient& http, PreferenceStore& store,
                        RemoteConfigClock clock = {});
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    /// Replaces the default set; takes effect at once.
    void SetDefaults(RemoteConfigValues values);

    /// Fetches the source's whole set now, without any cache. `completion` runs once when the fetch
    /// ended, never inside this call; Info() tells the details by then. A call while a fetch runs joins
    /// it: its completion runs with the same result.
    void FetchAsync(FetchCompletion completion);

    /// Makes the last fetched set the active one, replacing the previous active set whole. False when
    /// nothing was fetched since the last activation.
    bool ActivateFetched();

    /// The active value of `key`, else its default, else the empty text from Static.
    RemoteConfigValue GetValue(std::string_view key) const;
    /// Every key with a default or an active value, sorted.
    std::vector<std::string> Keys() const;
    const RemoteConfigFetchInfo& Info() const { return info; }

    /// Runs the completions of fetches that ended without the network.
    void Poll();

private:
    struct FetchEnd {
        std::optional<RemoteConfigValues> values;
        FetchFailureReason reason = FetchFailureReason::None;
        std::string error;
        std::optional<std::chrono::system_clock::time_point> throttledUntil;
    };

    void StartFetch();
    FetchEnd ReadFile(const std::string& path) const;
    static FetchEnd FromResponse(const HttpResponse& response);
    void Finish(FetchEnd end);

    RemoteConfigSettings settings;
    HttpClient& http;
    RemoteConfigClock clock;
    FetchThrottle throttle;
    RemoteConfigValues defaults;
    RemoteConfigValues active;
    std::optional<RemoteConfigValues> fetched;
    RemoteConfigFetchInfo info;
    bool fetching = false;
    std::vector<FetchCompletion> waiting;
    std::vector<FetchEnd> endedLocally;
    /// HTTP completions hold it weakly: a fetch answered after the service is gone does nothing.
    std::shared_ptr<RemoteConfigService*> self;
};

}  // namespace glyphora
