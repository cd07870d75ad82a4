#pragma once

#include <string_view>

namespace glyphora {

/// What the game's screens ask of the ad manager: the interstitial after a level, the banner under the
/// board and its hiding. AdsManager implements it; a screen keeps the reference it is handed (tests hand
/// in a recorder). Main thread only.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    /// Starts an interstitial when the timing rules and the placement's interval allow it and one is
    /// loaded; true when one was started (its close then raises the reward event).
    virtual bool ShowInterstitialAdIfNeeded(std::string_view placement) = 0;
    /// Shows the banner `delay` game seconds from now if the placement may show one then. A later
    /// HideBanner does not cancel a show still waiting.
    virtual void ShowBannerIfLoaded(std::string_view placement, double delay) = 0;
    virtual void HideBanner() = 0;
    /// Whether the banner is on screen (between a show and a hide).
    virtual bool IsBannerShown() const = 0;
    /// The room the banner takes at the bottom of the screen, in layout units (50; 90 on a tablet).
    virtual float BannerHeight() const = 0;
};

}  // namespace glyphora
