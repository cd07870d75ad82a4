#pragma once

#include <string_view>

#include "platform/analytics/AnalyticsTypes.h"

namespace glyphora {

/// The engine's analytics: named custom events with a dictionary (empty for none). Main thread only;
/// calls never throw.
class EngineAnalyticsBackend {
public:
    virtual ~EngineAnalyticsBackend() = default;

    virtual void CustomEvent(std::string_view name, const AnalyticsDictionary& parameters) = 0;
};

}  // namespace glyphora
