/*
 * Fetches the remote config once and prints each key with its value and where that value came
 * from. The source is taken from the settings asset unless --source replaces it. RCManager is
 * configured with the service and initialized, then a loop polls the HTTP client and the service
 * until the fetch is over or a deadline passes. The dump is written in either case, so a failed
 * fetch is seen in its status field.
 */
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/cli/CliCommand.h"
#include "app/cli/StandInPorts.h"
#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "engine/files/AssetsRoot.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/time/SystemClock.h"
#include "platform/analytics/AnalyticsJson.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpUrl.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora::cli {
namespace {

constexpr std::string_view FILE_SCHEME = "file://";

// --source as the service takes it: a relative file path is taken from the working folder.
std::string SourceOption(const std::string& source) {
    if (source.starts_with(FILE_SCHEME)) {
        const std::filesystem::path path(source.substr(FILE_SCHEME.size()));
        if (path.empty()) {
            throw CliError("--source file:// needs a path");
        }
        return std::string(FILE_SCHEME) + std::filesystem::absolute(path).string();
    }
    if (!IsHttpUrl(source)) {
        throw CliError("--source must be file://PATH, http:// or https://, got '" + source + "'");
    }
    return source;
}

// The switch names each state and has no default branch; Pending leaves it and gets the text at
// the end, which also answers for a value outside the enum.
const char* StatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "success";
        case LastFetchStatus::Failure:
            return "failure";
        case LastFetchStatus::Pending:
            break;
    }
    return "pending";
}

const char* ReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Error:
            return "error";
        case FetchFailureReason::Throttled:
            return "throttled";
        case FetchFailureReason::Other:
            return "other";
        case FetchFailureReason::None:
            break;
    }
    return "none";
}

const char* SourceName(ValueSource source) {
    switch (source) {
        case ValueSource::Default:
            return "default";
        case ValueSource::Remote:
            return "remote";
        case ValueSource::Static:
            break;
    }
    return "static";
}

}  // namespace

int RunConfigCommand(CliArguments& arguments, std::ostream& out) {
    const std::optional<std::string> sourceOption = arguments.TakeOption("--source");
    // Exactly one positional is accepted, so both a missing action and an extra word fail.
    if (arguments.Positionals() != std::vector<std::string>{"dump"}) {
        throw CliError("expected the action dump");
    }
    // Checked before assets are searched for, so a malformed source is reported first.
    const std::optional<std::string> source =
        sourceOption ? std::optional(SourceOption(*sourceOption)) : std::nullopt;
    const auto assetsRoot = FindAssetsRoot();
    if (!assetsRoot) {
        throw std::runtime_error("no assets folder found; set GLYPHORA_ASSETS");
    }
    KVSettings::UsePackageReader(PackageReader(*assetsRoot));
    // Without the settings asset (logged) there is no source but --source: the fetch then fails.
    const KVSettings* found = KVSettings::InstanceOrLogMissing();
    RemoteConfigSettings settings =
        found != nullptr ? found->RemoteConfigServiceSettings() : RemoteConfigSettings{};
    // Has to happen before the service is constructed from these settings.
    if (source) {
        settings.source = *source;
    }

    // An in-memory store starts empty, so no values saved by an earlier run get into the dump, and
    // it leaves nothing behind.
    const auto store = PreferenceStore::OpenInMemory();
    HttpClient http;
    RemoteConfigService service(settings, http, *store);
    SystemClock clock;
    // A dump reads texts only: nothing is parsed, so nothing reaches these.
    NoCrashBackend crashReporter;
    NoRemoteConfigAnalytics analytics;
    RCManager::Configure({service, *store, clock, crashReporter, analytics, {}});
    World world(clock);
    RCManager& manager = world.CreateNode("FirebaseManagers").AddBehaviour<RCManager>();
    manager.Initialize(DependencyStatus::Available);
    // Every fetch ends within the HTTP time-outs; the deadline only guards against a stuck transfer.
    const auto deadline =
        std::chrono::steady_clock::now() + settings.limits.totalTimeout + std::chrono::seconds(5);
    // If the deadline ends the loop, the status is still Pending and is printed as such. The
    // steady clock keeps the limit right even when the system time is changed.
    while (service.Info().lastFetchStatus == LastFetchStatus::Pending &&
           std::chrono::steady_clock::now() < deadline) {
        // Transfers are moved on first, so the service can see a finished one in the same round.
        http.Poll();
        service.Poll();
        // Keeps the wait from using a whole processor core.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const std::string& key : service.Keys()) {
        const RemoteConfigValue value = service.GetValue(key);
        // The value passes through UnlessSensitive together with its key before it is printed;
        // keep that call when changing the format.
        keys[key] = {{"value", UnlessSensitive(key, value.text)}, {"source", SourceName(value.source)}};
    }
    const RemoteConfigFetchInfo& info = service.Info();
    const nlohmann::ordered_json dump = {
        {"source", UrlForLog(settings.source)},
        {"fetch",
         {{"status", StatusName(info.lastFetchStatus)}, {"reason", ReasonName(info.lastFetchFailureReason)}}},
        {"isFetched", RCManager::IsFetched()},
        {"keys", keys},
    };
    out << dump.dump(2) << "\n";
    // Zero even after a failed fetch: a caller that cares must read the status and reason under
    // "fetch".
    return 0;
}

}  // namespace glyphora::cli
