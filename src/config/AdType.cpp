/*
 * Turns ad types into text, with AdTypeLabel building on AdTypeName and falling back to the number
 * when that returns an empty name.
 */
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
    // Reached by a number cast to AdType that matches no member.
    return {};
}

std::string AdTypeLabel(AdType type) {
    const std::string_view name = AdTypeName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

}  // namespace glyphora
