#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/AdTypes.h"

namespace glyphora {

/// The ad types of the rule book and the eCPM tracking. The numbers are part of every stored and sent
/// form, and the member names are built into configuration keys, preference keys and analytics values:
/// never rename or renumber. Other numbers may arrive from the configuration and are kept as they are.
enum class AdType : int32_t {
    INTERSTITIAL = 3,
    BANNER = 4,
    REWARDED_VIDEO = 128,
    MREC = 512,
};

/// The member name ("INTERSTITIAL", "REWARDED_VIDEO" …); the decimal number for any other value.
std::string AdTypeName(AdType type);
/// The member name in lower case ("interstitial", "rewarded_video" …), as the configuration keys use it.
std::string AdTypeKeyName(AdType type);
/// The type of the SDK's ad format.
AdType AdTypeOf(AdFormat format);

}  // namespace glyphora
