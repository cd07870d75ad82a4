#pragma once

#include "config/AdType.h"

#include <string>

namespace glyphora {

/// The member's name ("INTERSTITIAL") for event parameters and counter keys; a value outside the
/// enumeration gives its number in decimal, so an event never carries an empty type.
std::string AdTypeLabel(AdType type);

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
