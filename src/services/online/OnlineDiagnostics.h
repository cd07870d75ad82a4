#pragma once

#include <string_view>

#include "platform/analytics/AnalyticsTypes.h"

namespace glyphora {

class CrashReporterBackend;

/// Where the online services send their reports: non-fatal errors to the crash reporter and lines to
/// the debug console's log. A port, so these services do not depend on the analytics managers; the
/// composition root hands in the analytics code's implementation (or CrashReporterDiagnostics), tests
/// a recorder. Main thread only.
class OnlineDiagnostics {
public:
    virtual ~OnlineDiagnostics() = default;

    virtual void LogException(const ExceptionReport& report) = 0;
    /// The debug console's log (silent in release builds).
    virtual void ConsoleLog(std::string_view message) = 0;

    /// A report of type "Exception" with `message`, and `cause` (when not empty) as its one cause.
    static ExceptionReport NonFatal(std::string_view message, std::string_view causeType = {},
                                    std::string_view cause = {});
};

/// Non-fatal errors straight to the crash reporter, console lines to the game's debug log.
class CrashReporterDiagnostics final : public OnlineDiagnostics {
public:
    /// `crashReporter` must outlive this object.
    explicit CrashReporterDiagnostics(CrashReporterBackend& crashReporter) : crashReporter(crashReporter) {}

    void LogException(const ExceptionReport& report) override;
    void ConsoleLog(std::string_view message) override;

private:
    CrashReporterBackend& crashReporter;
};

}  // namespace glyphora
