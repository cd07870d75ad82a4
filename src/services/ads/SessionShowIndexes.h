#pragma once

#include <cstdint>
#include <map>

#include "services/ads/AdType.h"

namespace glyphora {

/// How many ads of each type were started in this session (the process's life). The ad policy raises a
/// type's index when it starts an interstitial or a rewarded video, before the SDK shows it; banners and
/// medium rectangles stay at 0. The eCPM tracking reads them. Main thread only.
class SessionShowIndexes {
public:
    /// 0 for a type never raised.
    int32_t Get(AdType type) const;
    /// Adds one (held at the 32-bit maximum).
    void Raise(AdType type);

private:
    std::map<AdType, int32_t> indexes;
};

}  // namespace glyphora
