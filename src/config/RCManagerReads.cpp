/*
 * Reads configuration values as text from the service and parses them, with three families of
 * getters that also keep copies in the preference store. GetCached getters stay with the stored
 * copy until it is stale, GetLastFetched getters follow the live value once isFetched is set, and
 * the IfFetched getters let a copy be written only after that. All three store under the plain
 * key, so reading one key through two families makes them share, and possibly overwrite, one copy.
 */
#include <string>
#include <utility>

#include "config/ConfigValueText.h"
#include "config/RCManager.h"
#include "data/common/DecimalText.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora {

void RCManager::ReportUnparsable(std::string_view key, std::string_view text, std::string causeMessage) {
    ExceptionReport report;
    report.type = "Exception";
    report.message = "Can not parse for key: ";
    report.message.append(key).append(" string value ").append(text);
    report.causes.push_back({"FormatException", std::move(causeMessage)});
    Backends().crashReporter->RecordException(report);
}

std::string RCManager::GetString(std::string_view key) {
    return Backends().service->GetValue(key).text;
}

// Unlike the other parsing getters, this one does not report a text it cannot parse; it just
// returns the caller's default.
int32_t RCManager::GetInt(std::string_view key, int32_t defValue) {
    return ParseInt32Lenient(GetString(key)).value_or(defValue);
}

float RCManager::GetFloat(std::string_view key) {
    const std::string text = GetString(key);
    if (const auto value = ParseInvariantFloat(text)) {
        return *value;
    }
    ReportUnparsable(key, text, "The input string '" + text + "' was not in a correct format.");
    return 0.0f;
}

bool RCManager::GetBool(std::string_view key) {
    const std::string text = GetString(key);
    if (const auto value = ParseConfigBool(text)) {
        return *value;
    }
    ReportUnparsable(key, text, "ConfigValue '" + text + "' is not a boolean value");
    return false;
}

int64_t RCManager::GetLong(std::string_view key) {
    const std::string text = GetString(key);
    if (const auto value = ParseInt64Lenient(text)) {
        return *value;
    }
    ReportUnparsable(key, text, "The input string '" + text + "' was not in a correct format.");
    return 0;
}

// A copy is stale when there is none or when the key's reset flag is true. While that flag stays
// true, each cached read takes the live value again and rewrites the copy. The flag is not read
// when the copy is missing.
bool RCManager::CachedCopyIsStale(std::string_view key) {
    return !Store().HasKey(key) || GetBool(ResetCachedKey(key));
}

// Each refresh returns the live value it just stored: the store gives back exactly what it took, and a
// write the store refused (logged there) must not turn a valid value into the store's default.

std::string RCManager::GetCachedString(std::string_view key) {
    if (CachedCopyIsStale(key)) {
        std::string live = GetString(key);
        Store().SetString(key, live);
        return live;
    }
    return Store().GetString(key);
}

float RCManager::GetCachedFloat(std::string_view key) {
    if (CachedCopyIsStale(key)) {
        const float live = GetFloat(key);
        Store().SetFloat(key, live);
        return live;
    }
    return Store().GetFloat(key);
}

int32_t RCManager::GetCachedInt(std::string_view key) {
    if (CachedCopyIsStale(key)) {
        const int32_t live = GetInt(key, 0);
        Store().SetInt(key, live);
        return live;
    }
    return Store().GetInt(key);
}

bool RCManager::GetCachedBool(std::string_view key) {
    if (CachedCopyIsStale(key)) {
        const bool live = GetBool(key);
        Store().SetInt(key, live ? 1 : 0);
        return live;
    }
    // Booleans are stored as integers, 1 for true and 0 for false; a stored number other than 1
    // reads as false.
    return Store().GetInt(key) == 1;
}

// After a fetch each call overwrites the copy, so the next start can use the last value seen
// before its own fetch is done. Before a fetch, a key without a copy gives the store's default,
// not the live value.
std::string RCManager::GetLastFetchedString(std::string_view key) {
    if (isFetched) {
        std::string live = GetString(key);
        Store().SetString(key, live);
        return live;
    }
    return Store().GetString(key);
}

float RCManager::GetLastFetchedFloat(std::string_view key) {
    if (isFetched) {
        const float live = GetFloat(key);
        Store().SetFloat(key, live);
        return live;
    }
    return Store().GetFloat(key);
}

bool RCManager::GetLastFetchedBool(std::string_view key) {
    if (isFetched) {
        const bool live = GetBool(key);
        Store().SetInt(key, live ? 1 : 0);
        return live;
    }
    return Store().GetInt(key) == 1;
}

std::string RCManager::GetCachedStringIfFetched(std::string_view key) {
    if (isFetched && CachedCopyIsStale(key)) {
        std::string live = GetString(key);
        Store().SetString(key, live);
        return live;
    }
    // Reached before a fetch, or with a copy that is still good. Without a copy the live value is
    // returned but not stored, so a value read before the fetch cannot become the sticky one.
    return Store().HasKey(key) ? Store().GetString(key) : GetString(key);
}

bool RCManager::GetCachedBoolIfFetched(std::string_view key) {
    if (isFetched && CachedCopyIsStale(key)) {
        const bool live = GetBool(key);
        Store().SetInt(key, live ? 1 : 0);
        return live;
    }
    return Store().HasKey(key) ? Store().GetInt(key) == 1 : GetBool(key);
}

}  // namespace glyphora
