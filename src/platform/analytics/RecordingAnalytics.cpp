/*
 * Keeps a copy of each analytics call in the vectors of the recorder that received it, so a test
 * can compare them afterwards. Each method first passes a role, a kind and perhaps a name to
 * NoteCall for the shared call order, then appends the call's data to its own vector. The crash
 * reporter does both under its mutex; the other recorders take no lock.
 */
#include "platform/analytics/RecordingAnalytics.h"

namespace glyphora {
namespace {

// Joins role, kind and a non-empty name with single spaces: "primary", "event" and "share" give
// "primary event share". With a null order the recorder works alone and nothing is noted.
void NoteCall(AnalyticsCallOrder* order, std::string_view role, std::string_view kind,
              std::string_view name = {}) {
    if (order == nullptr) {
        return;
    }
    std::string line(role);
    line += ' ';
    line += kind;
    if (!name.empty()) {
        line += ' ';
        line += name;
    }
    order->push_back(std::move(line));
}

}  // namespace

void RecordingPrimaryAnalytics::SetCollectionEnabled(bool enabled) {
    NoteCall(order, "primary", "collection");
    collectionChanges.push_back(enabled);
}

void RecordingPrimaryAnalytics::LogEvent(std::string_view name,
                                         const std::vector<AnalyticsParameter>& parameters) {
    NoteCall(order, "primary", "event", name);
    events.push_back({std::string(name), parameters});
}

void RecordingPrimaryAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    NoteCall(order, "primary", "user_property", name);
    userProperties.emplace_back(name, value);
}

void RecordingPrimaryAnalytics::SetUserId(std::string_view userId) {
    // The order line leaves the id out; a test finds it in userIds.
    NoteCall(order, "primary", "user_id");
    userIds.emplace_back(userId);
}

void RecordingSecondaryAnalytics::LogEvent(std::string_view name, const AnalyticsDictionary& parameters) {
    NoteCall(order, "secondary", "event", name);
    events.push_back({std::string(name), parameters});
}

void RecordingSecondaryAnalytics::SetProfileId(std::string_view profileId) {
    NoteCall(order, "secondary", "profile_id");
    profileIds.emplace_back(profileId);
}

void RecordingSecondaryAnalytics::LogAdRevenue(const AdRevenueReport& report) {
    NoteCall(order, "secondary", "ad_revenue");
    adRevenues.push_back(report);
}

void RecordingEngineAnalytics::CustomEvent(std::string_view name, const AnalyticsDictionary& parameters) {
    NoteCall(order, "engine", "custom_event", name);
    events.push_back({std::string(name), parameters});
}

void RecordingAttribution::TrackEvent(std::string_view name, const AnalyticsDictionary& parameters) {
    NoteCall(order, "attribution", "event", name);
    events.push_back({std::string(name), parameters});
}

void RecordingAttribution::TrackRevenue(double amount, std::string_view currency) {
    NoteCall(order, "attribution", "revenue");
    revenues.emplace_back(amount, currency);
}

void RecordingCrashReporter::RecordException(const ExceptionReport& report) {
    // Locked before NoteCall, so parallel reports reach the order list and exceptions in the same
    // sequence.
    std::lock_guard lock(mutex);
    // The exception's type takes the place of the name in the line.
    NoteCall(order, "crash_reporter", "exception", report.type);
    exceptions.push_back(report);
}

void RecordingCrashReporter::Log(std::string_view message) {
    std::lock_guard lock(mutex);
    NoteCall(order, "crash_reporter", "log");
    logs.emplace_back(message);
}

void RecordingCrashReporter::SetUserId(std::string_view userId) {
    std::lock_guard lock(mutex);
    NoteCall(order, "crash_reporter", "user_id");
    userIds.emplace_back(userId);
}

void RecordingCrashReporter::SetCustomKey(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex);
    // The value is left out of the order line. A key set twice gives two entries in customKeys,
    // not one updated entry.
    NoteCall(order, "crash_reporter", "custom_key", name);
    customKeys.emplace_back(name, value);
}

}  // namespace glyphora
