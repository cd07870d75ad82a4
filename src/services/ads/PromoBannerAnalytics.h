#pragma once

#include <cstdint>
#include <string_view>

namespace glyphora {

/// The promo banners' reports; `timesShown` is how often the banner was shown at the placement. The
/// analytics layer implements it (AdsAnalyticsPort); tests hand in a recorder. Main thread only.
class PromoBannerAnalytics {
public:
    virtual ~PromoBannerAnalytics() = default;

    virtual void SendShowAdBannerHit(std::string_view placement, std::string_view banner,
                                     int32_t timesShown) = 0;
    virtual void SendClickAdBannerHit(std::string_view placement, std::string_view banner,
                                      int32_t timesShown) = 0;
    virtual void SendCloseAdBannerHit(std::string_view placement, std::string_view banner,
                                      int32_t timesShown) = 0;
    /// `reason` is empty on success, "def" for a failed load, "exc" for a banner that could not be filled.
    virtual void SendLoadAdBannerHit(std::string_view placement, std::string_view banner, bool success,
                                     std::string_view reason, int32_t timesShown) = 0;
    virtual void LogExtraCoinsGrantedAfterBannerClick(int32_t coins, std::string_view placement,
                                                      std::string_view banner) = 0;
};

}  // namespace glyphora
