#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdTypes.h"

namespace glyphora {

/// One full-screen test ad to put on screen.
struct FullScreenAdView {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    std::string networkName;
    /// The countdown the overlay shows. A rewarded ad counts as watched to the end when it reaches zero;
    /// an interstitial may offer its close button from then on.
    double countdownSeconds = 0.0;
};

/// The banner strip to show in the banner room.
struct BannerStripView {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    std::optional<AdColor> backgroundColor;
    /// Extra parameters set on the banner ("adaptive_banner" = "false" …), as given.
    std::map<std::string, std::string, std::less<>> extraParameters;
};

/// The presentation's answers about one full-screen ad. Any thread may call them; each one counts once,
/// in this order: Displayed (or Failed instead), WatchedToEnd (optional), Clicked (any time while
/// displayed), Closed. Closed before Displayed counts as a failure to display; other calls out of order,
/// repeated, or made after the SDK was destroyed are ignored.
class FullScreenAdControl {
public:
    virtual ~FullScreenAdControl() = default;

    /// The overlay is on screen: the impression counts (displayed, revenue paid).
    virtual void Displayed() = 0;
    /// The countdown ran out while the ad was on screen: a rewarded ad grants its reward now.
    virtual void WatchedToEnd() = 0;
    virtual void Clicked() = 0;
    /// The player closed the overlay; closing a rewarded ad before WatchedToEnd forfeits the reward.
    virtual void Closed() = 0;
    /// The ad could not be put on screen. `reason` is logged and carried in the display failure.
    virtual void Failed(std::string_view reason) = 0;
};

/// How the game shows the simulated network's ads: a full-screen overlay for interstitials and rewarded
/// ads (clearly marked as a test advertisement, with the countdown and a close button) and a strip in
/// the banner room for banners.
///
/// Threads: the network calls these on the thread that made the SDK call that caused them (ShowX,
/// ShowBanner, HideBanner), inside that call and with no lock held, so a game that calls the SDK from
/// its main thread gets them on its main thread. The presentation answers a full-screen ad through
/// `control` whenever it likes, from any thread, even inside PresentFullScreen.
class AdPresentation {
public:
    virtual ~AdPresentation() = default;

    virtual void PresentFullScreen(const FullScreenAdView& ad,
                                   std::shared_ptr<FullScreenAdControl> control) = 0;
    /// Shows or updates the strip of the unit.
    virtual void PresentBanner(const BannerStripView& banner) = 0;
    virtual void RemoveBanner(std::string_view adUnitId) = 0;
};

}  // namespace glyphora
