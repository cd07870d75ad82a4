#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/AdRevenueAnalytics.h"
#include "services/ads/AdsRemoteConfig.h"

namespace glyphora::test {

/// Remote configuration with the game's defaults of the ad keys; tests set values as the server would
/// send them (texts). Counts the reads of each key.
class FakeAdsRemoteConfig : public AdsRemoteConfig {
public:
    FakeAdsRemoteConfig() {
        values = {
            {"mediation_avg_sma_length", "9"},
            {"mediation_sma_interstitial_modifier_index", "50"},
            {"mediation_sma_rewarded_video_modifier_index", "50"},
            {"mediation_sma_banner_modifier_index", "100"},
            {"mediation_sma_mrec_modifier_index", "100"},
            {"mediation_sma_interstitial_modifier_percent", "0.6"},
            {"mediation_sma_rewarded_video_modifier_percent", "0.6"},
            {"mediation_sma_banner_modifier_percent", "0.75"},
            {"mediation_sma_mrec_modifier_percent", "0.65"},
        };
    }

    std::string GetString(std::string_view key) const override { return Read(key); }
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        try {
            return std::stoi(Read(key));
        } catch (const std::exception&) {
            return defaultValue;
        }
    }
    float GetFloat(std::string_view key) const override {
        try {
            return std::stof(Read(key));
        } catch (const std::exception&) {
            return 0.0f;
        }
    }

    std::map<std::string, std::string, std::less<>> values;
    mutable std::map<std::string, int, std::less<>> reads;

private:
    std::string Read(std::string_view key) const {
        ++reads[std::string(key)];
        const auto found = values.find(key);
        return found != values.end() ? found->second : std::string();
    }
};

/// Keeps every revenue report.
class RecordingRevenueAnalytics : public AdRevenueAnalytics {
public:
    struct Report {
        AdType adType;
        AdInfo info;
        float ecpmSma;
        float normalizedEcpmSma;
        int32_t sessionViewIndex;
    };

    void LogAdRevenue(AdType adType, const AdInfo& info, float ecpmSma, float normalizedEcpmSma,
                      int32_t sessionViewIndex) override {
        reports.push_back({adType, info, ecpmSma, normalizedEcpmSma, sessionViewIndex});
    }

    std::vector<Report> reports;
};

}  // namespace glyphora::test
