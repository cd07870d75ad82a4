/*
 * Builds the set of JSON-lines backends for one state folder, giving each role a file of its own
 * so that their records never mix.
 */
#include "platform/analytics/AnalyticsBackends.h"

#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/analytics/JsonLinesCrashReporter.h"

namespace glyphora {

AnalyticsBackends AnalyticsBackends::JsonLines(const std::filesystem::path& stateDir,
                                               const AnalyticsClock& clock) {
    // Only the four analytics journals share this folder; crash reports go to a sibling folder.
    // Each backend takes its clock by value, so the caller's function object need not outlive this
    // call.
    const std::filesystem::path analytics = stateDir / "analytics";
    AnalyticsBackends backends;
    backends.primary = std::make_unique<JsonLinesPrimaryAnalytics>(analytics / "primary.jsonl", clock);
    backends.secondary = std::make_unique<JsonLinesSecondaryAnalytics>(analytics / "secondary.jsonl", clock);
    backends.engine = std::make_unique<JsonLinesEngineAnalytics>(analytics / "engine.jsonl", clock);
    backends.attribution = std::make_unique<JsonLinesAttribution>(analytics / "attribution.jsonl", clock);
    backends.crashReporter =
        std::make_unique<JsonLinesCrashReporter>(stateDir / "crash" / "reports.jsonl", clock);
    return backends;
}

}  // namespace glyphora
