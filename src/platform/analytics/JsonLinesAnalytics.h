#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/analytics/AttributionBackend.h"
#include "platform/analytics/EngineAnalyticsBackend.h"
#include "platform/analytics/JsonLinesJournal.h"
#include "platform/analytics/PrimaryAnalyticsBackend.h"
#include "platform/analytics/SecondaryAnalyticsBackend.h"

// The default analytics backends: each service role writes its calls, one JSON line per call, to
// its own journal (JsonLinesJournal). Parameters keep their types and order; the value of any name
// that may carry a secret (IsSensitiveName) is written as "[redacted]". User and profile ids are
// pseudonymous and written as they are.
namespace glyphora {

/// Lines of role "primary": kind "event" {name, params}, "user_property" {name, value}, "user_id"
/// {value}, "collection" {enabled}. While collection is off, events and properties are dropped.
class JsonLinesPrimaryAnalytics final : public PrimaryAnalyticsBackend {
public:
    JsonLinesPrimaryAnalytics(std::filesystem::path file, AnalyticsClock clock = {});

    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view userId) override;

private:
    JsonLinesJournal journal;
    bool collectionEnabled = true;
};

/// Lines of role "secondary": kind "event" {name, params}, "profile_id" {value}, "ad_revenue"
/// {params: amount, currency, ad_network, ad_unit_id, placement, ad_format}.
class JsonLinesSecondaryAnalytics final : public SecondaryAnalyticsBackend {
public:
    JsonLinesSecondaryAnalytics(std::filesystem::path file, AnalyticsClock clock = {});

    void LogEvent(std::string_view name, const AnalyticsDictionary& parameters) override;
    void SetProfileId(std::string_view profileId) override;
    void LogAdRevenue(const AdRevenueReport& report) override;

private:
    JsonLinesJournal journal;
};

/// Lines of role "engine": kind "custom_event" {name, params}.
class JsonLinesEngineAnalytics final : public EngineAnalyticsBackend {
public:
    JsonLinesEngineAnalytics(std::filesystem::path file, AnalyticsClock clock = {});

    void CustomEvent(std::string_view name, const AnalyticsDictionary& parameters) override;

private:
    JsonLinesJournal journal;
};

/// Lines of role "attribution": kind "event" {name, params}, "revenue" {params: amount, currency}.
class JsonLinesAttribution final : public AttributionBackend {
public:
    JsonLinesAttribution(std::filesystem::path file, AnalyticsClock clock = {});

    void TrackEvent(std::string_view name, const AnalyticsDictionary& parameters) override;
    void TrackRevenue(double amount, std::string_view currency) override;

private:
    JsonLinesJournal journal;
};

}  // namespace glyphora
