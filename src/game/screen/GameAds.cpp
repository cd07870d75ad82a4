/*
 * Decides whether an ad is asked for, from the pack's place and progress, and does nothing without
 * an installed manager.
 */
#include "game/screen/GameAds.h"

#include "data/packs/PacksDataManager.h"

namespace glyphora {
namespace {

int32_t CurrentLevel(std::string_view packId) {
    const PackData* pack = PacksDataManager::GetPack(packId);
    return pack != nullptr ? pack->CurrentLevel : 0;
}

}  // namespace

void GameAdRules::RequestBannerForLevel(std::string_view packId, bool dailyGame) {
    IAdsManager* ads = GameAds::Instance();
    if (ads == nullptr) {
        return;
    }
    if (dailyGame) {
        ads->ShowBannerIfLoaded(DAILY_GAME_BANNER, BANNER_DELAY_SECONDS);
    } else if (PacksDataManager::GetPackIndex(packId) != 0 || CurrentLevel(packId) >= 2) {
        // Asked as a level opens: in the first pack progress 0 and 1 stay without a banner, 2 is
        // the third level.
        ads->ShowBannerIfLoaded(GAME_BANNER, BANNER_DELAY_SECONDS);
    }
}

void GameAdRules::InterstitialCheck(std::string_view packId) {
    IAdsManager* ads = GameAds::Instance();
    // The finished level is already counted, so the first pack's fourth is the first to ask.
    if (ads != nullptr && (PacksDataManager::GetPackIndex(packId) != 0 || CurrentLevel(packId) > 3)) {
        ads->ShowInterstitialAdIfNeeded(GAME_INTERSTITIAL);
    }
}

void GameAdRules::HideBanner() {
    if (IAdsManager* ads = GameAds::Instance()) {
        ads->HideBanner();
    }
}

}  // namespace glyphora
