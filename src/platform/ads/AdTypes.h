#pragma once

#include <cstdint>
#include <string>

namespace glyphora {

/// The kinds of ad the mediation SDK serves.
enum class AdFormat { Interstitial, Rewarded, Banner };

/// The SDK's numbered banner anchors; the game hands its settings value over unchanged.
enum class BannerPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// A colour as four channels in 0..1.
struct AdColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    bool operator==(const AdColor&) const = default;
};

/// What the SDK knows about one ad: the record every loaded, shown and paid notification carries.
struct AdInfo {
    std::string adUnitIdentifier;
    AdFormat adFormat = AdFormat::Interstitial;
    std::string networkName;
    /// The network's own id of the slot that served the ad.
    std::string networkPlacement;
    /// The game's placement handed to the show call; empty until the ad is shown.
    std::string placement;
    std::string creativeIdentifier;
    /// What the impression pays, in US dollars (not per thousand). Known from the load on.
    double revenue = 0.0;
    /// How sure the network is of `revenue`: "exact", "estimated", "publisher_defined" or "undefined".
    std::string revenuePrecision;
    bool operator==(const AdInfo&) const = default;
};

/// Why a load or a show failed. The numbers travel into analytics: never renumber.
enum class AdErrorCode : int32_t {
    /// The network had no ad for the request.
    NoFill = 204,
    /// The SDK was asked before it finished initialising (or it has no SDK key).
    NotInitialized = -1,
    /// A show of a unit that holds no loaded ad.
    AdNotReady = -24,
    /// A show while another full-screen ad is still on screen.
    AlreadyShowing = -23,
    /// The game could not put the ad on screen.
    PresentationFailed = -5,
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
    bool operator==(const AdError&) const = default;
};

/// The reward a rewarded ad grants when watched to the end. The game pays its own amount; this one
/// only says that the reward was earned.
struct AdReward {
    std::string label;
    int32_t amount = 0;
    bool operator==(const AdReward&) const = default;
};

/// What the SDK reports once it is initialised.
struct AdSdkConfiguration {
    /// ISO 3166 two-letter code of the country the network serves the player from.
    std::string countryCode;
    bool operator==(const AdSdkConfiguration&) const = default;
};

}  // namespace glyphora
