/*
 * Drives the remote configuration cycle. Initialize registers the defaults with the service and
 * starts one fetch; its callback leads to FetchComplete, which on success activates the values,
 * starts the ad managers and sends the A/B report, in that order. The backends, the fetched flag
 * and the dependency status are static and shared by all instances, so Configure must run first:
 * Backends throws without it.
 */
#include "config/RCManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/RemoteConfigAnalytics.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora {
namespace {

// "2024-05-10 12:00:05", local time.
std::string LocalTimeText(const Clock& clock, std::chrono::system_clock::time_point utc) {
    using namespace std::chrono;
    // The offset is added before the day is split off, so the date follows local time: 22:30 UTC
    // with an offset of two hours prints as 00:30 of the next day.
    const auto local = floor<seconds>(utc + clock.LocalOffset());
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss time(local - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// The keys listed in "under_ab": split at line feeds, carriage returns, spaces and commas.
std::vector<std::string> KeysUnderTest(std::string_view list) {
    constexpr std::string_view SEPARATORS = "\n\r ,";
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < list.size()) {
        // When no separator is left the search gives npos, cut here to the list's size so that the
        // last key is taken and the loop ends. Uncut, npos plus 1 would wrap to 0 and start the
        // list over.
        const std::size_t end = std::min(list.find_first_of(SEPARATORS, start), list.size());
        if (end > start) {
            keys.emplace_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return keys;
}

void RunGuarded(const std::function<void()>& start, const char* name) {
    if (!start) {
        return;
    }
    // Errors stop here so that a failing first manager does not keep the second from starting.
    try {
        start();
    } catch (const std::exception& error) {
        Log::Error(std::string(name) + " failed to start: " + error.what());
    } catch (...) {
        Log::Error(std::string(name) + " failed to start with an unknown error");
    }
}

}  // namespace

void RCManager::Configure(RCManagerBackends backends) {
    // The parameter's members are references, so these are the addresses of the caller's objects
    // and do not dangle when the parameter is gone.
    links = Links{&backends.service,       &backends.store,     &backends.clock,
                  &backends.crashReporter, &backends.analytics, std::move(backends.dependentManagers)};
    isFetched = false;
    dependencyStatus = DependencyStatus::UnavailableOther;
}

const RCManager::Links& RCManager::Backends() {
    if (!links) {
        throw std::logic_error("RCManager used before Configure");
    }
    return *links;
}

PreferenceStore& RCManager::Store() {
    return *Backends().store;
}

void RCManager::Initialize(DependencyStatus status) {
    DebugLog::Write("Initialize RCManager");
    FillDefaults();
    // Our service takes the defaults at once, so the fetch can follow the registration directly.
    Backends().service->SetDefaults(defaults);
    Log::Info("RemoteConfig configured and ready!");
    // Only stored for GetDependencyStatus; the fetch starts whatever the status is.
    dependencyStatus = status;
    FetchData();
}

void RCManager::FetchData() {
    Log::Info("Fetching data...");
    Backends().service->FetchAsync([self = Ref<RCManager>(*this)](FetchTaskResult result) {
        // When the handle tests false the result is dropped, and nothing is activated or started.
        if (self) {
            FetchComplete(result);
        }
    });
}

void RCManager::FetchComplete(FetchTaskResult result) {
    if (result == FetchTaskResult::Succeeded) {
        Log::Info("Fetch completed successfully!");
    } else {
        Log::Warning("Fetch encountered an error.");
    }
    const Links& backends = Backends();
    // The service's own record decides, whatever the task said.
    const RemoteConfigFetchInfo& info = backends.service->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Comes first because the managers may start only with active values and the A/B
            // report reads them.
            backends.service->ActivateFetched();
            Log::Info(
                "Remote data loaded and ready (last fetch time " +
                (info.fetchTime ? LocalTimeText(*backends.clock, *info.fetchTime) : std::string("none")) +
                ").");
            isFetched = true;
            TryToInitDependentManagers();
            LogABToAnalytics();
            break;
        case LastFetchStatus::Failure:
            // A throttle without an end time gets no log line here.
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled && info.throttledEndTime) {
                Log::Warning("Fetch throttled until " +
                             LocalTimeText(*backends.clock, *info.throttledEndTime));
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                Log::Warning("Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Pending:
            Log::Warning("Latest Fetch call still pending.");
            break;
    }
}

void RCManager::TryToInitDependentManagers() {
    const RCDependentManagers& managers = Backends().dependentManagers;
    // Keeps no flag of its own: one start per process rests on Initialize being called once.
    RunGuarded(managers.adsManagerInit, "AdsManager");
    RunGuarded(managers.customAdsManagerInit, "CustomAdsManager");
}

void RCManager::LogABToAnalytics() {
    const PreferenceStore& store = Store();
    RemoteConfigAnalytics& analytics = *Backends().analytics;
    for (const std::string& key : KeysUnderTest(GetString(UNDER_AB_KEY))) {
        // Reads the store directly, not through the sticky reads, so the report itself stores no
        // copy. The key is asked for in all three types.
        analytics.LogUndedAB(key, GetString(key), store.GetString(key, NO_CACHED_STRING),
                             store.GetFloat(key, NO_CACHED_FLOAT), store.GetInt(key, NO_CACHED_INT));
    }
}

}  // namespace glyphora
