#pragma once

#include "config/RemoteConfigAnalytics.h"
#include "data/ports/RemoteConfigReader.h"
#include "data/ports/SilentPorts.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "ui/rewards/RewardedVideoAds.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphora::cli {

// The developer tool's ports with nothing behind them beside SilentPorts: its commands show or dump,
// they never report.

class NoRemoteConfig final : public RemoteConfigReader {
public:
    int32_t GetInt(std::string_view) const override { return 0; }
    float GetFloat(std::string_view) const override { return 0.0f; }
    std::string GetString(std::string_view) const override { return {}; }
};

class NoCrashBackend final : public CrashReporterBackend {
public:
    void RecordException(const ExceptionReport&) override {}
    void Log(std::string_view) override {}
    void SetUserId(std::string_view) override {}
    void SetCustomKey(std::string_view, std::string_view) override {}
};

class NoRemoteConfigAnalytics final : public RemoteConfigAnalytics {
public:
    void LogUndedAB(std::string_view, std::string_view, std::string_view, float, int32_t) override {}
};

// A rewarded video is always ready and never shown, so the screens that offer one can be looked at
// without an ad network.
class ReadyVideoAds final : public RewardedVideoAds {
public:
    bool IsInitialized() const override { return true; }
    bool CanShowRewardedVideo(std::string_view) const override { return true; }
    void ShowRewardedVideoIfLoaded(std::string_view) override {}
};

}  // namespace glyphora::cli
