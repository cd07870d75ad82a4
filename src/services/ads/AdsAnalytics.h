#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/AdTypes.h"
#include "services/ads/AdType.h"

namespace glyphora {

/// The ad manager's analytics reports. `ecpmSma` and `normalizedEcpmSma` are the eCPM tracking's values
/// for the type, `sessionViewIndex` the type's show index of this session when the report is made. The
/// analytics layer implements it (AdsAnalyticsPort); tests hand in a recorder. Main thread only; never
/// throws back into the caller.
class AdsAnalytics {
public:
    virtual ~AdsAnalytics() = default;

    /// "ads_initialized", without parameters.
    virtual void LogAdsInitialized() = 0;
    /// The country the network serves the player from, carried by every later ad event.
    virtual void SetAdCountryCode(std::string countryCode) = 0;
    virtual void LogAdLoaded(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                             int32_t sessionViewIndex) = 0;
    virtual void LogAdLoadFailed(AdType type, std::string_view error, int32_t sessionViewIndex) = 0;
    virtual void LogAdView(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                           int32_t sessionViewIndex) = 0;
    virtual void LogAdFailedToDisplay(AdType type, const AdInfo& info, double ecpmSma,
                                      double normalizedEcpmSma, int32_t sessionViewIndex) = 0;
    virtual void LogAdHidden(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                             int32_t sessionViewIndex) = 0;
};

}  // namespace glyphora
