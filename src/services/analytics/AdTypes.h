#pragma once

#include <cstdint>
#include <string>

namespace glyphora {

/// The kinds of ads, with the numbers of the ad configuration. Counters are stored under the member
/// name, so never rename a member.
enum class AdType : int32_t { INTERSTITIAL = 3, BANNER = 4, REWARDED_VIDEO = 128, MREC = 512 };

/// The member's name ("INTERSTITIAL"); a value outside the enumeration gives its number in decimal.
std::string AdTypeName(AdType type);

/// What the ad mediation reports about one ad.
struct AdInfo {
    /// In US dollars; the network may report a negative value for unknown revenue.
    double revenue = 0.0;
    std::string adUnitIdentifier;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
};

}  // namespace glyphora
