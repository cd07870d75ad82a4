/*
 * Answers the ad code's configuration reads by passing each key straight to RCManager; nothing is
 * cached here, and only the integer read takes the caller's default.
 */
#include "services/ads/RCManagerAdsConfig.h"

#include "config/RCManager.h"

namespace glyphora {

std::string RCManagerAdsConfig::GetString(std::string_view key) const {
    return RCManager::GetString(key);
}

int32_t RCManagerAdsConfig::GetInt(std::string_view key, int32_t defaultValue) const {
    return RCManager::GetInt(key, defaultValue);
}

float RCManagerAdsConfig::GetFloat(std::string_view key) const {
    return RCManager::GetFloat(key);
}

bool RCManagerAdsConfig::GetBool(std::string_view key) const {
    return RCManager::GetBool(key);
}

}  // namespace glyphora
