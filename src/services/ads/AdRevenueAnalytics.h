#pragma once

#include <cstdint>

#include "platform/ads/AdTypes.h"
#include "services/ads/AdType.h"

namespace glyphora {

/// The ad revenue report ("c_ad_revenue" and its companions in every analytics service), sent once
/// for every impression the SDK reports paid. The analytics layer implements it; the composition root
/// hands it in. Main thread only; never throws back into the caller.
class AdRevenueAnalytics {
public:
    virtual ~AdRevenueAnalytics() = default;

    /// `info` is the SDK's record of the paid ad; `ecpmSma` the expected eCPM of the next ad of the type,
    /// `normalizedEcpmSma` the stored moving average, both after this revenue was taken in;
    /// `sessionViewIndex` the type's show index of this session.
    virtual void LogAdRevenue(AdType adType, const AdInfo& info, float ecpmSma, float normalizedEcpmSma,
                              int32_t sessionViewIndex) = 0;
};

}  // namespace glyphora
