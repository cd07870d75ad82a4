/*
 * Builds the composed configuration key names, so that registering a default and reading its value
 * use the same spelling. Each method depends on its arguments alone.
 */
#include <string>

#include "config/RCManager.h"

namespace glyphora {
namespace {

std::string LowerCase(std::string text) {
    for (char& c : text) {
        // Only ASCII letters change, whatever the locale: 'B' is 66, and 66 - 65 + 97 = 98 is 'b'.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The ad type's member name in place of {0}, the whole key lower-cased.
std::string MediationKey(std::string_view before, AdType adType, std::string_view after) {
    std::string key(before);
    key.append(AdTypeName(adType)).append(after);
    return LowerCase(std::move(key));
}

}  // namespace

// CachedCopyIsStale reads this key as a boolean to decide whether a stored copy must be refreshed.
std::string RCManager::ResetCachedKey(std::string_view key) {
    return std::string(key).append(RESET_CACHED_SUFFIX);
}

std::string RCManager::GetMediationSMAModifierIndexKey(AdType adType) {
    return MediationKey("mediation_sma_", adType, "_modifier_index");
}

std::string RCManager::GetMediationSMAModifierPercentKey(AdType adType) {
    return MediationKey("mediation_sma_", adType, "_modifier_percent");
}

std::string RCManager::AdConfigKey(std::string_view platformPrefix) {
    return std::string(platformPrefix).append("_ad_config");
}

std::string_view RCManager::GetPromoPlacements(bool isGoodDevice) {
    // Returning a view is fine because string literals live as long as the program.
    return isGoodDevice ? "promo_placements" : "low_performance_promo_placements";
}

std::string RCManager::BalanceKey(std::string_view languageCode) {
    return std::string("balance_").append(languageCode);
}

}  // namespace glyphora
