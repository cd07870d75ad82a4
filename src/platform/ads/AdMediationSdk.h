#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdSdkListener.h"
#include "platform/ads/AdTypes.h"

namespace glyphora {

/// The ad mediation SDK as the game's ad policy calls it. Calls come from the game's main thread;
/// answers come later as notifications to the listener, from the SDK's worker thread (see
/// AdSdkListener). Ad units are the identifiers of the rule book; a unit holds at most one loaded ad.
class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    /// The receiver of every notification from now on; null drops them. A notification already being
    /// delivered may still reach the previous listener, which the SDK keeps alive until it returns.
    virtual void SetListener(std::shared_ptr<AdSdkListener> listener) = 0;

    virtual void SetHasUserConsent(bool hasConsent) = 0;
    /// The key that identifies the game to the network. A secret: never logged.
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    /// Starts the SDK; OnSdkInitialized follows. Without an SDK key it logs and never initialises.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    /// Requests an ad for the unit: OnAdLoaded or OnAdLoadFailed follows. While a load of the unit is
    /// under way the request is ignored; a unit that already holds an ad reports it loaded again.
    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
    /// Shows the unit's loaded ad and uses it up: OnAdDisplayed or OnAdDisplayFailed follows, then
    /// OnAdHidden when it closes.
    virtual void ShowInterstitial(std::string_view adUnitId, std::string_view placement) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    /// As ShowInterstitial; OnRewardReceived comes before OnAdHidden only when watched to the end.
    virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement) = 0;

    /// Creates the unit's banner, hidden, and starts loading it.
    virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view name,
                                         std::string_view value) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;

    virtual bool IsTablet() const = 0;
    /// The record of the ad the unit holds now (its revenue is what the impression would pay), or none.
    virtual std::optional<AdInfo> GetLoadedAdInfo(std::string_view adUnitId) const = 0;
};

}  // namespace glyphora
