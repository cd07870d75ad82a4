#include "config/AdType.h"

namespace glyphora {

std::string_view AdTypeName(AdType type) {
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
    return {};
}

}  // namespace glyphora
