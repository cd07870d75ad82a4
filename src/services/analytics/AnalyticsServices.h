#pragma once

#include "platform/analytics/AttributionBackend.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "platform/analytics/EngineAnalyticsBackend.h"
#include "platform/analytics/PrimaryAnalyticsBackend.h"
#include "platform/analytics/SecondaryAnalyticsBackend.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace glyphora {

class Clock;
class PreferenceStore;

/// What the analytics managers send through and read from. Every reference must outlive the managers'
/// use (the composition root owns them for the whole process; a test for the whole test).
struct AnalyticsManagerBackends {
    PrimaryAnalyticsBackend& primary;
    SecondaryAnalyticsBackend& secondary;
    EngineAnalyticsBackend& engine;
    AttributionBackend& attribution;
    CrashReporterBackend& crashReporter;
    /// The ad and resource counters live here.
    PreferenceStore& store;
    /// Session length (real time since start) and the wall clock of "cur_ticks".
    const Clock& clock;
    /// Whether the services' dependency check has answered (whatever the answer); until then calls to
    /// the primary service wait. Empty: always answered.
    std::function<bool()> servicesReady;
    /// The current language code; empty function: "".
    std::function<std::string()> currentLanguage;
    /// Seconds since the current scene was loaded; empty function: 0.
    std::function<double()> timeSinceSceneLoad;
};

/// The parts joined into one text. Appends rather than concatenating temporaries: GCC 12 at -O3 warns
/// falsely (-Wrestrict) on the latter.
std::string Joined(std::initializer_list<std::string_view> parts);

/// The configured backends of AndroidIOSAnalyticsManager and AndroidIosFirebaseAnalyticsManager, and
/// the helpers both use. Static, main thread only.
class AnalyticsServices {
public:
    /// Installs the backends, replacing earlier ones. Called once by the composition root, and by tests.
    static void Configure(AnalyticsManagerBackends backends);
    /// The installed backends; std::logic_error before Configure.
    static const AnalyticsManagerBackends& Get();

    static bool ServicesReady();
    static std::string CurrentLanguage();
    static double TimeSinceSceneLoad();
    /// Real seconds since the application started.
    static float SessionLength();
    /// The local wall-clock time in ticks (100 ns since 0001-01-01).
    static int64_t NowTicks();

    /// A failure while sending `eventName`: the error goes to the engine's log, and a report
    /// "Exception while sending " + eventName, caused by `error`, to the crash reporter. Never throws.
    static void ReportSendFailure(std::string_view eventName, std::exception_ptr error);

    /// Runs `send`, turning anything it throws into ReportSendFailure(eventName, ...).
    template <typename Send>
    static void Guarded(std::string_view eventName, Send&& send) {
        try {
            send();
        } catch (...) {
            ReportSendFailure(eventName, std::current_exception());
        }
    }

private:
    static inline std::unique_ptr<AnalyticsManagerBackends> links;
};

}  // namespace glyphora
