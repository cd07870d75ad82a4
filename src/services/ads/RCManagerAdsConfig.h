#pragma once

#include "services/ads/AdsRemoteConfig.h"

namespace glyphora {

/// The ad code's remote-configuration reads, answered by RCManager's typed reads (which need it
/// configured). The composition root hands one to the ad managers.
class RCManagerAdsConfig final : public AdsRemoteConfig {
public:
    std::string GetString(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key) const override;
    bool GetBool(std::string_view key) const override;
};

}  // namespace glyphora
