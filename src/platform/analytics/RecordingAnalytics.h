#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/AttributionBackend.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "platform/analytics/EngineAnalyticsBackend.h"
#include "platform/analytics/PrimaryAnalyticsBackend.h"
#include "platform/analytics/SecondaryAnalyticsBackend.h"

// Backends for tests: each keeps its calls in memory, in order, in public fields. Recorders given the
// same AnalyticsCallOrder also note every call there, so a test can check the order across services.
namespace glyphora {

/// One line per call to any recorder sharing it: "<role> <kind> <name>", such as
/// "secondary event open_screen" or "primary user_id" (no name).
using AnalyticsCallOrder = std::vector<std::string>;

struct RecordedEvent {
    std::string name;
    AnalyticsDictionary parameters;

    bool operator==(const RecordedEvent&) const = default;
};

class RecordingPrimaryAnalytics final : public PrimaryAnalyticsBackend {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;

        bool operator==(const Event&) const = default;
    };

    /// `order` (optional) must outlive the recorder.
    explicit RecordingPrimaryAnalytics(AnalyticsCallOrder* order = nullptr) : order(order) {}

    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view userId) override;

    std::vector<bool> collectionChanges;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<std::string> userIds;

private:
    AnalyticsCallOrder* order;
};

class RecordingSecondaryAnalytics final : public SecondaryAnalyticsBackend {
public:
    explicit RecordingSecondaryAnalytics(AnalyticsCallOrder* order = nullptr) : order(order) {}

    void LogEvent(std::string_view name, const AnalyticsDictionary& parameters) override;
    void SetProfileId(std::string_view profileId) override;
    void LogAdRevenue(const AdRevenueReport& report) override;

    std::vector<RecordedEvent> events;
    std::vector<std::string> profileIds;
    std::vector<AdRevenueReport> adRevenues;

private:
    AnalyticsCallOrder* order;
};

class RecordingEngineAnalytics final : public EngineAnalyticsBackend {
public:
    explicit RecordingEngineAnalytics(AnalyticsCallOrder* order = nullptr) : order(order) {}

    void CustomEvent(std::string_view name, const AnalyticsDictionary& parameters) override;

    std::vector<RecordedEvent> events;

private:
    AnalyticsCallOrder* order;
};

class RecordingAttribution final : public AttributionBackend {
public:
    explicit RecordingAttribution(AnalyticsCallOrder* order = nullptr) : order(order) {}

    void TrackEvent(std::string_view name, const AnalyticsDictionary& parameters) override;
    void TrackRevenue(double amount, std::string_view currency) override;

    std::vector<RecordedEvent> events;
    std::vector<std::pair<double, std::string>> revenues;

private:
    AnalyticsCallOrder* order;
};

/// Safe from any thread, like every crash reporter; read the fields once the calls are over.
class RecordingCrashReporter final : public CrashReporterBackend {
public:
    explicit RecordingCrashReporter(AnalyticsCallOrder* order = nullptr) : order(order) {}

    void RecordException(const ExceptionReport& report) override;
    void Log(std::string_view message) override;
    void SetUserId(std::string_view userId) override;
    void SetCustomKey(std::string_view name, std::string_view value) override;

    std::vector<ExceptionReport> exceptions;
    std::vector<std::string> logs;
    std::vector<std::string> userIds;
    std::vector<std::pair<std::string, std::string>> customKeys;

private:
    std::mutex mutex;
    AnalyticsCallOrder* order;
};

}  // namespace glyphora
