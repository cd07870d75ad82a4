#pragma once

#include "config/RemoteConfigAnalytics.h"
#include "services/device/DeviceAnalytics.h"
#include "services/social/SocialAnalytics.h"

namespace glyphora {

// The game layer's analytics ports, served by the analytics managers. Reports made while no analytics
// component lives are dropped with a warning by the managers. Main thread only.

/// The A/B report of remote configuration: the component's "ab_" + key event.
class RemoteConfigAnalyticsPort final : public RemoteConfigAnalytics {
public:
    void LogUndedAB(std::string_view key, std::string_view value, std::string_view cachedString,
                    float cachedFloat, int32_t cachedInt) override;
};

/// The device profile's user properties and battery report.
class DeviceAnalyticsPort final : public DeviceAnalytics {
public:
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogBatteryStatus(double initLevel, double endLevel) override;
};

/// Sharing and rating reports.
class SocialAnalyticsPort final : public SocialAnalytics {
public:
    void LogSharePack(std::string_view packId) override;
    void LogShare(std::string_view contentType, std::string_view itemId) override;
    void RateHit(int32_t location) override;
    void LogUserRatedApp(std::string_view place) override;
    void LogLikeGamePressed(bool like) override;
};

}  // namespace glyphora
