/*
 * Joins three report interfaces in one object without fields, so that the ad manager, the revenue
 * report and the promo banners can share a single sender. Users hold it through whichever
 * interface they need, and calls through any of the three end at the same analytics component.
 */
#pragma once

#include "services/ads/AdRevenueAnalytics.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/PromoBannerAnalytics.h"

namespace glyphora {

/// The ad code's reports, sent by the live analytics component (AndroidIosFirebaseAnalyticsManager);
/// with none alive a report is dropped with a warning naming the event. The composition root makes one.
class AdsAnalyticsPort final : public AdsAnalytics, public AdRevenueAnalytics, public PromoBannerAnalytics {
public:
    void LogAdsInitialized() override;
    // Taken by value so that the text can be moved on to the component.
    void SetAdCountryCode(std::string countryCode) override;
    void LogAdLoaded(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                     int32_t sessionViewIndex) override;
    // The port keeps no copy of `error`; the view has to stay valid only during the call.
    void LogAdLoadFailed(AdType type, std::string_view error, int32_t sessionViewIndex) override;
    void LogAdView(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                   int32_t sessionViewIndex) override;
    void LogAdFailedToDisplay(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                              int32_t sessionViewIndex) override;
    void LogAdHidden(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                     int32_t sessionViewIndex) override;

    // The AdRevenueAnalytics part, with its averages as floats.
    void LogAdRevenue(AdType adType, const AdInfo& info, float ecpmSma, float normalizedEcpmSma,
                      int32_t sessionViewIndex) override;

    // The PromoBannerAnalytics part starts here; `timesShown` comes from the caller, as the port
    // counts nothing itself.
    void SendShowAdBannerHit(std::string_view placement, std::string_view banner,
                             int32_t timesShown) override;
    void SendClickAdBannerHit(std::string_view placement, std::string_view banner,
                              int32_t timesShown) override;
    void SendCloseAdBannerHit(std::string_view placement, std::string_view banner,
                              int32_t timesShown) override;
    void SendLoadAdBannerHit(std::string_view placement, std::string_view banner, bool success,
                             std::string_view reason, int32_t timesShown) override;
    void LogExtraCoinsGrantedAfterBannerClick(int32_t coins, std::string_view placement,
                                              std::string_view banner) override;
};

}  // namespace glyphora
