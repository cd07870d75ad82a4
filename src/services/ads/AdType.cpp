/*
 * Turns ad types into lower-case key names and maps the SDK's ad formats to ad types.
 */
#include "services/ads/AdType.h"

#include <cctype>

namespace glyphora {

std::string AdTypeKeyName(AdType type) {
    std::string name = AdTypeLabel(type);
    for (char& letter : name) {
        // The cast keeps negative char values out of std::tolower, where they are undefined
        // behaviour.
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
