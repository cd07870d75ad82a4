#pragma once

#include <optional>

#include "services/ads/AdConfig.h"

namespace glyphora {

class AdsRemoteConfig;

/// The configuration key of the rule book: the running platform's prefix "andr" and "_ad_config".
inline constexpr const char* AD_CONFIG_KEY = "andr_ad_config";

/// The ad policy's rule book, read from remote configuration on first use and kept: the text is parsed
/// once, and an empty or unreadable text leaves no rule book for the life of this object, so that no ad
/// unit is ever requested. Main thread only; `remoteConfig` must outlive it.
class AdRuleBook {
public:
    explicit AdRuleBook(const AdsRemoteConfig& remoteConfig) : remoteConfig(remoteConfig) {}

    /// The rule book, or null when there is none. Valid as long as this object.
    const AdConfig* Get();

private:
    const AdsRemoteConfig& remoteConfig;
    bool read = false;
    std::optional<AdConfig> config;
};

}  // namespace glyphora
