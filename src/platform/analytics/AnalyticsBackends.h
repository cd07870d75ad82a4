#pragma once

#include <filesystem>
#include <memory>

#include "platform/analytics/AttributionBackend.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "platform/analytics/EngineAnalyticsBackend.h"
#include "platform/analytics/PrimaryAnalyticsBackend.h"
#include "platform/analytics/SecondaryAnalyticsBackend.h"

namespace glyphora {

/// The backends of the five outside services, as the composition root hands them on.
struct AnalyticsBackends {
    std::unique_ptr<PrimaryAnalyticsBackend> primary;
    std::unique_ptr<SecondaryAnalyticsBackend> secondary;
    std::unique_ptr<EngineAnalyticsBackend> engine;
    std::unique_ptr<AttributionBackend> attribution;
    std::unique_ptr<CrashReporterBackend> crashReporter;

    /// The JSON-lines backends of one player, under the state folder `stateDir`:
    /// analytics/primary.jsonl, analytics/secondary.jsonl, analytics/engine.jsonl,
    /// analytics/attribution.jsonl and crash/reports.jsonl. Nothing is created before the first record.
    static AnalyticsBackends JsonLines(const std::filesystem::path& stateDir,
                                       const AnalyticsClock& clock = {});
};

}  // namespace glyphora
