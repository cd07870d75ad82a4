/*
 * Turns the calls of four analytics roles into journal records. Each class owns one journal,
 * opened under its role name, and each call becomes a single Write of a kind and a JSON object.
 * Event parameters go through ParametersJson or DictionaryJson, which redact sensitive values.
 * Only the primary role keeps state besides its journal: a collection flag that gates events and
 * user properties.
 */
#include "platform/analytics/JsonLinesAnalytics.h"

#include <utility>

#include "platform/analytics/AnalyticsJson.h"

namespace glyphora {
namespace {

using Json = nlohmann::ordered_json;

const char* FormatName(AdRevenueFormat format) {
    switch (format) {
        case AdRevenueFormat::Interstitial:
            return "interstitial";
        case AdRevenueFormat::Banner:
            return "banner";
        case AdRevenueFormat::Rewarded:
            return "rewarded";
        case AdRevenueFormat::Mrec:
            return "mrec";
        case AdRevenueFormat::Other:
            // Leaves the switch for the shared return below, which also covers a value outside the
            // enum.
            break;
    }
    return "other";
}

// The nested braces become a JSON object because each inner list is a pair that starts with a
// text. Parameters without entries arrive as an empty object, so "params" is then {} and not null.
Json Event(std::string_view name, Json params) {
    return {{"name", name}, {"params", std::move(params)}};
}

}  // namespace

JsonLinesPrimaryAnalytics::JsonLinesPrimaryAnalytics(std::filesystem::path file, AnalyticsClock clock)
    : journal(std::move(file), "primary", std::move(clock)) {}

// The switch itself is written whatever its value, so the journal shows where a gap in the events
// begins and ends.
void JsonLinesPrimaryAnalytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    journal.Write("collection", {{"enabled", enabled}});
}

void JsonLinesPrimaryAnalytics::LogEvent(std::string_view name,
                                         const std::vector<AnalyticsParameter>& parameters) {
    // Tested before the parameters are converted, so a dropped event costs no JSON work. Dropped
    // events are not kept for when collection is turned on again.
    if (collectionEnabled) {
        journal.Write("event", Event(name, ParametersJson(parameters)));
    }
}

void JsonLinesPrimaryAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (collectionEnabled) {
        journal.Write("user_property", {{"name", name}, {"value", UnlessSensitive(name, value)}});
    }
}

// Not gated by the collection flag: a user id is recorded even while events are dropped.
void JsonLinesPrimaryAnalytics::SetUserId(std::string_view userId) {
    journal.Write("user_id", {{"value", userId}});
}

JsonLinesSecondaryAnalytics::JsonLinesSecondaryAnalytics(std::filesystem::path file, AnalyticsClock clock)
    : journal(std::move(file), "secondary", std::move(clock)) {}

void JsonLinesSecondaryAnalytics::LogEvent(std::string_view name, const AnalyticsDictionary& parameters) {
    journal.Write("event", Event(name, DictionaryJson(parameters)));
}

void JsonLinesSecondaryAnalytics::SetProfileId(std::string_view profileId) {
    journal.Write("profile_id", {{"value", profileId}});
}

// The fields sit under "params", as event parameters do, so both kinds of line read alike. Their
// names are fixed here, so they need no redaction test; the amount stays a number and the format
// is written as text.
void JsonLinesSecondaryAnalytics::LogAdRevenue(const AdRevenueReport& report) {
    journal.Write("ad_revenue", {{"params",
                                  {{"amount", report.amount},
                                   {"currency", report.currency},
                                   {"ad_network", report.adNetwork},
                                   {"ad_unit_id", report.adUnitId},
                                   {"placement", report.placement},
                                   {"ad_format", FormatName(report.format)}}}});
}

JsonLinesEngineAnalytics::JsonLinesEngineAnalytics(std::filesystem::path file, AnalyticsClock clock)
    : journal(std::move(file), "engine", std::move(clock)) {}

void JsonLinesEngineAnalytics::CustomEvent(std::string_view name, const AnalyticsDictionary& parameters) {
    journal.Write("custom_event", Event(name, DictionaryJson(parameters)));
}

JsonLinesAttribution::JsonLinesAttribution(std::filesystem::path file, AnalyticsClock clock)
    : journal(std::move(file), "attribution", std::move(clock)) {}

void JsonLinesAttribution::TrackEvent(std::string_view name, const AnalyticsDictionary& parameters) {
    journal.Write("event", Event(name, DictionaryJson(parameters)));
}

// The outer braces make an object with the one member "params", the inner ones its two fields; an
// amount of 0.99 in USD gives {"params":{"amount":0.99,"currency":"USD"}}.
void JsonLinesAttribution::TrackRevenue(double amount, std::string_view currency) {
    journal.Write("revenue", {{"params", {{"amount", amount}, {"currency", currency}}}});
}

}  // namespace glyphora
