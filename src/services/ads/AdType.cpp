#include "services/ads/AdType.h"

#include <cctype>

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

std::string AdTypeKeyName(AdType type) {
    std::string name = AdTypeName(type);
    for (char& letter : name) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name;
}

AdType AdTypeOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return AdType::INTERSTITIAL;
        case AdFormat::Rewarded:
            return AdType::REWARDED_VIDEO;
        case AdFormat::Banner:
            return AdType::BANNER;
    }
    return AdType::INTERSTITIAL;
}

}  // namespace glyphora
