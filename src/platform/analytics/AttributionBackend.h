#pragma once

#include <string_view>

#include "platform/analytics/AnalyticsTypes.h"

namespace glyphora {

/// The attribution service: named events (the game sends them without parameters) and revenue. Main
/// thread only; calls never throw.
class AttributionBackend {
public:
    virtual ~AttributionBackend() = default;

    virtual void TrackEvent(std::string_view name, const AnalyticsDictionary& parameters) = 0;
    virtual void TrackRevenue(double amount, std::string_view currency) = 0;
};

}  // namespace glyphora
