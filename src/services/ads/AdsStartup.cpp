/*
 * Connects the ad managers to the start-up sequence and turns the settings asset's banner fields
 * into the form AdsManager takes. The start-up slots are closures, so the manager, consent and
 * user id are looked up when a slot runs, not when the slots are built.
 */
#include "services/ads/AdsStartup.h"

#include <stdexcept>

#include "config/KVSettings.h"
#include "data/player/DataManager.h"
#include "engine/log/Log.h"
#include "services/ads/CustomAdsManager.h"

namespace glyphora {

RCDependentManagers AdsDependentManagers() {
    RCDependentManagers managers;
    managers.adsManagerInit = [] {
        AdsManager* manager = AdsManager::Instance();
        if (manager == nullptr || !AdsManager::IsConfigured()) {
            throw std::runtime_error("no ad network");
        }
        manager->Init(DataManager::HasGDPRConsent(), DataManager::UserID());
    };
    managers.customAdsManagerInit = [] { CustomAdsManager::Init(); };
    return managers;
}

AdBannerSettings BannerSettingsOf(const KVSettings& settings) {
    AdBannerSettings banner;
    const int32_t anchor = settings.bannerPosition;
    // The range is checked before the cast, so an anchor of 9 never becomes an enum value and the
    // default position stays.
    if (anchor >= static_cast<int32_t>(BannerPosition::TopLeft) &&
        anchor <= static_cast<int32_t>(BannerPosition::BottomRight)) {
        banner.position = static_cast<BannerPosition>(anchor);
    } else {
        Log::Warning("Settings field bannerPosition is out of 0..8; the banner sits at the bottom centre");
    }
    // Without setColor the optional stays empty, which leaves the banner's background unset.
    if (settings.setColor) {
        const KVSettings::ColorRgba& color = settings.bgBannerColor;
        banner.backgroundColor = AdColor{color.r, color.g, color.b, color.a};
    }
    return banner;
}

}  // namespace glyphora
