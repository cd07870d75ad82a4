#include "services/analytics/AdTypes.h"

namespace glyphora {

std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::INTERSTITIAL:
            return "INTERSTITIAL";
        case AdType::BANNER:
            return "BANNER";
        case AdType::REWARDED_VIDEO:
            return "REWARDED_VIDEO";
        case AdType::MREC:
            return "MREC";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace glyphora
