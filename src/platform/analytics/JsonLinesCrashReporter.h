#pragma once

#include <filesystem>
#include <string_view>

#include "platform/analytics/CrashReporterBackend.h"
#include "platform/analytics/JsonLinesJournal.h"

namespace glyphora {

/// The default crash reporter: lines of role "crash_reporter" in its journal (JsonLinesJournal), kind
/// "exception" {name: type, message, stack, causes: [{type, message}]}, "log" {message}, "user_id"
/// {value}, "custom_key" {name, value}; a custom key whose name may carry a secret (IsSensitiveName)
/// has its value written as "[redacted]". Safe from any thread.
class JsonLinesCrashReporter final : public CrashReporterBackend {
public:
    JsonLinesCrashReporter(std::filesystem::path file, AnalyticsClock clock = {});

    void RecordException(const ExceptionReport& report) override;
    void Log(std::string_view message) override;
    void SetUserId(std::string_view userId) override;
    void SetCustomKey(std::string_view name, std::string_view value) override;

private:
    JsonLinesJournal journal;
};

}  // namespace glyphora
