#pragma once

#include <cstdint>
#include <string>

#include "config/AdType.h"
#include "platform/ads/AdTypes.h"

namespace glyphora {

/// The member name in lower case ("interstitial", "rewarded_video" …), as the configuration keys use it.
std::string AdTypeKeyName(AdType type);
/// The type of the SDK's ad format.
AdType AdTypeOf(AdFormat format);

}  // namespace glyphora
