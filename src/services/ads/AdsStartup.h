#pragma once

#include "config/RCManager.h"
#include "services/ads/AdsManager.h"

namespace glyphora {

class KVSettings;

/// What remote configuration starts once its values are active: AdsManager::Init with the player's
/// stored consent and user id (DataManager), then CustomAdsManager::Init. Without a configured ad
/// manager object the first slot throws (RCManager logs it and goes on with the second).
RCDependentManagers AdsDependentManagers();

/// The banner's anchor and colour from the settings asset; an anchor number out of 0..8 is logged and
/// taken as BottomCenter.
AdBannerSettings BannerSettingsOf(const KVSettings& settings);

}  // namespace glyphora
