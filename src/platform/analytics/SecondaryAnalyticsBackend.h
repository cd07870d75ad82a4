#pragma once

#include <string_view>

#include "platform/analytics/AnalyticsTypes.h"

namespace glyphora {

/// The secondary analytics service: events with a parameter dictionary (empty for none), a user
/// profile id and ad revenue reports. Main thread only; calls never throw.
class SecondaryAnalyticsBackend {
public:
    virtual ~SecondaryAnalyticsBackend() = default;

    virtual void LogEvent(std::string_view name, const AnalyticsDictionary& parameters) = 0;
    /// A pseudonymous id of the player.
    virtual void SetProfileId(std::string_view profileId) = 0;
    virtual void LogAdRevenue(const AdRevenueReport& report) = 0;
};

}  // namespace glyphora
