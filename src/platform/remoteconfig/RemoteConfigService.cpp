/*
 * Fetches a set of remote values, holds it back until it is activated, and answers lookups from
 * the active set before the defaults. StartFetch picks the way: file, refused and throttled
 * fetches put their FetchEnd into endedLocally for Poll, while a request that goes out is answered
 * through the HTTP client. Both ways meet in Finish, which updates info, keeps a successful set in
 * fetched and runs the waiting completions. ActivateFetched then moves that set to active, where
 * GetValue and Keys see it.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "platform/PlatformLog.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpUrl.h"
#include "platform/remoteconfig/RemoteConfigBody.h"

namespace glyphora {
namespace {

constexpr std::string_view FILE_SCHEME = "file://";

RemoteConfigClock SystemClockUnlessSet(RemoteConfigClock clock) {
    return clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); };
}

}  // namespace

// The throttle reads this->settings because the parameter of that name has been moved from by
// then; this relies on settings being declared before throttle.
RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings, HttpClient& http,
                                         PreferenceStore& store, RemoteConfigClock clock)
    : settings(std::move(settings)),
      http(http),
      clock(SystemClockUnlessSet(std::move(clock))),
      throttle(store, this->settings.minimumFetchInterval),
      self(std::make_shared<RemoteConfigService*>(this)) {}

void RemoteConfigService::SetDefaults(RemoteConfigValues values) {
    defaults = std::move(values);
}

void RemoteConfigService::FetchAsync(FetchCompletion completion) {
    waiting.push_back(std::move(completion));
    if (fetching) {
        return;
    }
    fetching = true;
    info.lastFetchStatus = LastFetchStatus::Pending;
    StartFetch();
}

void RemoteConfigService::StartFetch() {
    const std::string& source = settings.source;
    if (source.starts_with(FILE_SCHEME)) {
        // The file is read at once, but its result waits for Poll, so the completion does not run
        // inside FetchAsync.
        endedLocally.push_back(ReadFile(source.substr(FILE_SCHEME.size())));
        return;
    }
    if (!IsHttpUrl(source)) {
        endedLocally.push_back(
            {std::nullopt, FetchFailureReason::Other, "the source is neither file:// nor http(s)://", {}});
        return;
    }
    const auto now = clock();
    if (const auto until = throttle.ThrottledUntil(now)) {
        endedLocally.push_back({std::nullopt, FetchFailureReason::Throttled, {}, until});
        return;
    }
    // Recorded before the answer is known, so a failing request also uses up the interval; a
    // throttled call has returned above and does not prolong it.
    throttle.RecordRequest(now);
    http.Get({source, settings.limits}, [weakSelf = std::weak_ptr(self)](HttpResponse response) {
        if (const auto alive = weakSelf.lock()) {
            (*alive)->Finish(FromResponse(response));
        }
    });
}

RemoteConfigService::FetchEnd RemoteConfigService::ReadFile(const std::string& path) const {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return {std::nullopt, FetchFailureReason::Error, "the file cannot be read", {}};
    }
    const std::size_t limit = settings.limits.maxBodyBytes;
    std::string body;
    char chunk[16 * 1024];
    // A short last read fails, yet gcount still counts its bytes: 20000 bytes arrive as 16384 and
    // 3616, and the next read yields 0 and ends the loop.
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0) {
        body.append(chunk, static_cast<std::size_t>(file.gcount()));
        if (body.size() > limit) {
            return {std::nullopt,
                    FetchFailureReason::Error,
                    "the file is longer than " + std::to_string(limit) + " bytes",
                    {}};
        }
    }
    if (file.bad()) {
        return {std::nullopt, FetchFailureReason::Error, "the file cannot be read", {}};
    }
    std::string error;
    auto values = ParseRemoteConfigBody(body, error);
    // Braces evaluate left to right, but a moved-from optional still reports that it holds a
    // value, so the test after the move tells success from failure.
    return {std::move(values),
            values ? FetchFailureReason::None : FetchFailureReason::Error,
            std::move(error),
            {}};
}

RemoteConfigService::FetchEnd RemoteConfigService::FromResponse(const HttpResponse& response) {
    if (response.error != HttpError::None) {
        return {std::nullopt, FetchFailureReason::Error, response.errorText, {}};
    }
    if (!response.Succeeded()) {
        return {
            std::nullopt, FetchFailureReason::Error, "HTTP status " + std::to_string(response.status), {}};
    }
    std::string error;
    auto values = ParseRemoteConfigBody(response.body, error);
    return {std::move(values),
            values ? FetchFailureReason::None : FetchFailureReason::Error,
            std::move(error),
            {}};
}

void RemoteConfigService::Finish(FetchEnd end) {
    // Cleared before the completions run, so one of them may call FetchAsync and start a new
    // fetch; its completion then lands in the emptied waiting list, not in the one being looped
    // over.
    fetching = false;
    const bool succeeded = end.values.has_value();
    info.lastFetchStatus = succeeded ? LastFetchStatus::Success : LastFetchStatus::Failure;
    info.lastFetchFailureReason = end.reason;
    info.throttledEndTime = end.throttledUntil;
    if (succeeded) {
        // Replaces a set that was fetched but not yet activated; a failed fetch leaves such a set
        // in place.
        fetched = std::move(end.values);
        info.fetchTime = clock();
    } else if (end.reason != FetchFailureReason::Throttled) {
        PlatformLog::Warning("Remote configuration fetch from " + UrlForLog(settings.source) +
                             " failed: " + end.error);
    }
    for (const FetchCompletion& completion : std::exchange(waiting, {})) {
        completion(succeeded ? FetchTaskResult::Succeeded : FetchTaskResult::Failed);
    }
}

bool RemoteConfigService::ActivateFetched() {
    if (!fetched) {
        return false;
    }
    active = std::move(*fetched);
    // Moving out of the optional does not empty it; without the reset the next call would activate
    // a moved-from set.
    fetched.reset();
    return true;
}

RemoteConfigValue RemoteConfigService::GetValue(std::string_view key) const {
    if (const auto found = active.find(key); found != active.end()) {
        return {found->second, ValueSource::Remote};
    }
    if (const auto found = defaults.find(key); found != defaults.end()) {
        return {found->second, ValueSource::Default};
    }
    return {};
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, text] : defaults) {
        keys.push_back(key);
    }
    for (const auto& [key, text] : active) {
        // Skips keys already listed: defaults {a, c} and active {b, c} give a, c, b, which the
        // sort turns into a, b, c.
        if (!defaults.contains(key)) {
            keys.push_back(key);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void RemoteConfigService::Poll() {
    // A completion that starts another local fetch adds to the emptied member, so that end waits
    // for the next Poll.
    for (FetchEnd& end : std::exchange(endedLocally, {})) {
        Finish(std::move(end));
    }
}

}  // namespace glyphora
