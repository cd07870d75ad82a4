/*
 * Writes crash reporter calls as records of one journal, so exceptions, log lines, the user id and
 * custom keys stay in a single sequence. The class has no state besides that journal.
 */
#include "platform/analytics/JsonLinesCrashReporter.h"

#include <utility>

#include "platform/analytics/AnalyticsJson.h"

namespace glyphora {

JsonLinesCrashReporter::JsonLinesCrashReporter(std::filesystem::path file, AnalyticsClock clock)
    : journal(std::move(file), "crash_reporter", std::move(clock)) {}

void JsonLinesCrashReporter::RecordException(const ExceptionReport& report) {
    // Started as an explicit array so that a report without causes writes [] and not null; the
    // order of the causes is kept.
    nlohmann::ordered_json causes = nlohmann::ordered_json::array();
    for (const ExceptionCause& cause : report.causes) {
        causes.push_back({{"type", cause.type}, {"message", cause.message}});
    }
    journal.Write("exception", {{"name", report.type},
                                {"message", report.message},
                                {"stack", report.stack},
                                {"causes", std::move(causes)}});
}

void JsonLinesCrashReporter::Log(std::string_view message) {
    journal.Write("log", {{"message", message}});
}

void JsonLinesCrashReporter::SetUserId(std::string_view userId) {
    journal.Write("user_id", {{"value", userId}});
}

// Only the value is replaced for a sensitive name, so the record still shows which key was set.
void JsonLinesCrashReporter::SetCustomKey(std::string_view name, std::string_view value) {
    journal.Write("custom_key", {{"name", name}, {"value", UnlessSensitive(name, value)}});
}

}  // namespace glyphora
