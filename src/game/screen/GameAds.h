#pragma once

#include "services/ads/IAdsManager.h"

#include <string_view>

namespace glyphora {

/// Where the game screen finds the ad manager. The composition root installs it; with none installed
/// nothing is asked. Main thread only.
class GameAds {
public:
    /// The installed ad manager, or null. It must outlive its installation (Install(nullptr) removes it).
    static IAdsManager* Instance() { return installed; }
    static void Install(IAdsManager* ads) { installed = ads; }

private:
    static inline IAdsManager* installed = nullptr;
};

/// When the game screen asks for ads: a banner as a level opens and an interstitial as the player
/// leaves the end of a level. New players are spared both during their first levels of the first pack.
class GameAdRules {
public:
    static constexpr std::string_view GAME_BANNER = "game_banner";
    static constexpr std::string_view DAILY_GAME_BANNER = "daily_game_banner";
    static constexpr std::string_view GAME_INTERSTITIAL = "game";
    static constexpr float BANNER_DELAY_SECONDS = 0.5f;

    /// The daily game always asks for its banner; a pack level asks for "game_banner" unless it is one
    /// of the first two levels of the first pack.
    static void RequestBannerForLevel(std::string_view packId, bool dailyGame);
    /// After a level's end popup: asks for the "game" interstitial unless the player has solved at most
    /// three levels of the first pack.
    static void InterstitialCheck(std::string_view packId);
    static void HideBanner();
};

}  // namespace glyphora
