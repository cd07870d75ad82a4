#pragma once

#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsTypes.h"

namespace glyphora {

/// The primary analytics service: events with typed parameter lists, user properties and a user id,
/// with its own predefined event and parameter names (PrimaryAnalyticsNames). Main thread only; calls
/// never throw and never report failure (analytics must not break the game).
class PrimaryAnalyticsBackend {
public:
    virtual ~PrimaryAnalyticsBackend() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    /// A pseudonymous id of the player.
    virtual void SetUserId(std::string_view userId) = 0;
};

/// The primary service's predefined event and parameter names.
struct PrimaryAnalyticsNames {
    static constexpr std::string_view EVENT_LEVEL_END = "level_end";
    static constexpr std::string_view EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr std::string_view EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr std::string_view EVENT_POST_SCORE = "post_score";
    static constexpr std::string_view EVENT_SCREEN_VIEW = "screen_view";
    static constexpr std::string_view EVENT_SHARE = "share";
    static constexpr std::string_view EVENT_AD_IMPRESSION = "ad_impression";

    static constexpr std::string_view PARAMETER_VALUE = "value";
    static constexpr std::string_view PARAMETER_CURRENCY = "currency";
    static constexpr std::string_view PARAMETER_SCORE = "score";
    static constexpr std::string_view PARAMETER_ITEM_NAME = "item_name";
    static constexpr std::string_view PARAMETER_VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr std::string_view PARAMETER_CONTENT_TYPE = "content_type";
    static constexpr std::string_view PARAMETER_ITEM_ID = "item_id";
    static constexpr std::string_view PARAMETER_METHOD = "method";
};

}  // namespace glyphora
