/*
 * Builds the online services' non-fatal reports and forwards reports to the crash reporter and
 * console lines to DebugLog.
 */
#include "services/online/OnlineDiagnostics.h"

#include "engine/log/Log.h"
#include "platform/analytics/CrashReporterBackend.h"

namespace glyphora {

ExceptionReport OnlineDiagnostics::NonFatal(std::string_view message, std::string_view causeType,
                                            std::string_view cause) {
    ExceptionReport report;
    report.type = "Exception";
    report.message = message;
    // The text of `cause` alone decides: a `causeType` given with an empty `cause` is dropped.
    if (!cause.empty()) {
        report.causes.push_back({std::string(causeType), std::string(cause)});
    }
    return report;
}

void CrashReporterDiagnostics::LogException(const ExceptionReport& report) {
    crashReporter.RecordException(report);
}

void CrashReporterDiagnostics::ConsoleLog(std::string_view message) {
    DebugLog::Write(message);
}

}  // namespace glyphora
