#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/AdType.h"
#include "config/DependencyStatus.h"
#include "config/FirebasePart.h"
#include "platform/remoteconfig/RemoteConfigTypes.h"

namespace glyphora {

class Clock;
class CrashReporterBackend;
class PreferenceStore;
class RemoteConfigAnalytics;
class RemoteConfigService;

/// The managers that may start only once remote values are active: started in this order, once, after
/// the first successful fetch and activation of the process, and never when that fetch fails. An empty
/// slot is skipped. The ads code fills them (AdsManager.Init with the consent and the user id, then
/// CustomAdsManager.Init).
struct RCDependentManagers {
    std::function<void()> adsManagerInit;
    std::function<void()> customAdsManagerInit;
};

/// What RCManager works on. Every reference must outlive the use of RCManager (the composition root
/// owns them for the process; a test for the test).
struct RCManagerBackends {
    RemoteConfigService& service;
    /// Holds the sticky copies of cached keys, under the keys' own names.
    PreferenceStore& store;
    /// Local time for the fetch-time and throttle lines of the log.
    const Clock& clock;
    /// Receives the unparsable values.
    CrashReporterBackend& crashReporter;
    /// Receives the A/B report.
    RemoteConfigAnalytics& analytics;
    RCDependentManagers dependentManagers;
};

/// The remote configuration of the game: every tunable key with its built-in default, the fetch cycle
/// (defaults registered, one fetch without cache, activation, then the dependent managers and the A/B
/// report) and typed reads.
///
/// The instance is the mobile-services part (on the "FirebaseManagers" holder) that runs the cycle once
/// per process from Initialize. The reads are static and need no instance; before Initialize every key
/// reads as the empty text, after it as its default, after a successful fetch as the server's value
/// where the server has one.
///
/// Static, main thread only. Configure must have run before any read or Initialize (std::logic_error
/// otherwise). The service's completions run from its Poll, which the composition root calls once a
/// frame (with the HTTP client's).
class RCManager final : public FirebasePart {
public:
    static constexpr std::string_view RESET_CACHED_SUFFIX = "_reset_cached";
    static constexpr std::string_view ANDROID_PREFIX = "andr";
    static constexpr std::string_view IOS_PREFIX = "ios";
    static constexpr std::string_view WEB_PREFIX = "web";
    /// Only this platform's ad configuration is read for ads.
    static constexpr std::string_view RUNNING_PLATFORM_PREFIX = ANDROID_PREFIX;
    static constexpr std::string_view UNDER_AB_KEY = "under_ab";
    /// What the A/B report sends for a sticky copy missing in that type.
    static constexpr std::string_view NO_CACHED_STRING = "-1000001";
    static constexpr float NO_CACHED_FLOAT = -1000001.0f;
    static constexpr int32_t NO_CACHED_INT = -1000001;

    /// Installs the backends and forgets the state of an earlier run (IsFetched, the dependency status),
    /// so each test starts clean. Called once by the composition root.
    static void Configure(RCManagerBackends backends);

    /// True once a fetch succeeded and its values were activated; never false again in the process.
    static bool IsFetched() { return isFetched; }
    /// The status given to the last Initialize; UnavailableOther before.
    static DependencyStatus GetDependencyStatus() { return dependencyStatus; }

    /// Runs the fetch cycle: fills and registers the defaults, then fetches once without cache; the
    /// completion (from the service's Poll) activates the values on success, starts the dependent
    /// managers and sends the A/B report. A failed fetch leaves the defaults for the whole process; there
    /// is no retry. Called once per process by the holder.
    void Initialize(DependencyStatus status) override;
    /// Clears the defaults and fills them with every key's default; the link, key and ad-configuration
    /// defaults come from the settings asset as it is now (built-in settings when it is missing).
    void FillDefaults();

    // Reads of the active value (the server's after a successful fetch, else the default, else "").

    static std::string GetString(std::string_view key);
    /// A decimal integer with an optional sign and blanks around it; `defValue`, silently, for anything
    /// else (the empty text too).
    static int32_t GetInt(std::string_view key, int32_t defValue);
    /// A real number in the invariant form (decimal point, optional sign and exponent, no grouping).
    /// Anything else is reported to the crash reporter ("Can not parse for key: " + key + " string value
    /// " + text) and reads 0.
    static float GetFloat(std::string_view key);
    /// "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and "" are false
    /// (any letter case). Anything else is reported like GetFloat and reads false: one bad server value
    /// must not stop the game.
    static bool GetBool(std::string_view key);
    /// A decimal 64-bit integer with an optional sign and blanks around it; anything else (the empty text
    /// too) is reported like GetFloat and reads 0.
    static int64_t GetLong(std::string_view key);

    // Sticky reads: the copy lives in the preference store under the key's own name.

    /// Store the live value when the store has no entry for `key` or the reset flag (key +
    /// "_reset_cached") reads true; return the stored value. A player keeps the variant of a tested value
    /// first seen on this device until the server sets the reset flag.
    static std::string GetCachedString(std::string_view key);
    static float GetCachedFloat(std::string_view key);
    /// The live value is GetInt(key, 0).
    static int32_t GetCachedInt(std::string_view key);
    /// Stored as the integers 1 and 0; a stored 1 reads true, anything else false.
    static bool GetCachedBool(std::string_view key);
    /// Store the live value when IsFetched; return the stored value ("", 0, false when none).
    static std::string GetLastFetchedString(std::string_view key);
    static float GetLastFetchedFloat(std::string_view key);
    static bool GetLastFetchedBool(std::string_view key);
    /// Store the live value when IsFetched and (no entry or the reset flag reads true); return the stored
    /// value when there is one, else the live value.
    static std::string GetCachedStringIfFetched(std::string_view key);
    static bool GetCachedBoolIfFetched(std::string_view key);

    // Key names built from parts.

    /// key + "_reset_cached".
    static std::string ResetCachedKey(std::string_view key);
    /// "mediation_sma_{0}_modifier_index" with the ad type's member name, all lower case
    /// ("mediation_sma_rewarded_video_modifier_index").
    static std::string GetMediationSMAModifierIndexKey(AdType adType);
    /// The same with "mediation_sma_{0}_modifier_percent".
    static std::string GetMediationSMAModifierPercentKey(AdType adType);
    /// platformPrefix + "_ad_config".
    static std::string AdConfigKey(std::string_view platformPrefix);
    /// "promo_placements" for a good device, "low_performance_promo_placements" otherwise.
    static std::string_view GetPromoPlacements(bool isGoodDevice);
    /// "balance_" + languageCode.
    static std::string BalanceKey(std::string_view languageCode);

private:
    struct Links {
        RemoteConfigService* service;
        PreferenceStore* store;
        const Clock* clock;
        CrashReporterBackend* crashReporter;
        RemoteConfigAnalytics* analytics;
        RCDependentManagers dependentManagers;
    };
    static const Links& Backends();
    static PreferenceStore& Store();

    void FetchData();
    static void FetchComplete(FetchTaskResult result);
    static void TryToInitDependentManagers();
    static void LogABToAnalytics();
    static void ReportUnparsable(std::string_view key, std::string_view text, std::string causeMessage);
    /// No sticky copy yet, or the server asks to refresh it.
    static bool CachedCopyIsStale(std::string_view key);

    RemoteConfigValues defaults;

    static inline std::optional<Links> links;
    static inline bool isFetched = false;
    static inline DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
};

}  // namespace glyphora
