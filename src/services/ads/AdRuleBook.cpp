/*
 * Parses the ad rules once, marking them read beforehand, so a failed parse is not repeated.
 */
#include "services/ads/AdRuleBook.h"

#include "services/ads/AdsRemoteConfig.h"

namespace glyphora {

const AdConfig* AdRuleBook::Get() {
    if (!read) {
        read = true;
        config = AdConfig::FromJsonText(remoteConfig.GetString(AD_CONFIG_KEY));
    }
    return config ? &*config : nullptr;
}

}  // namespace glyphora
