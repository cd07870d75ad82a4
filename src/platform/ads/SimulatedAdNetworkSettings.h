#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace glyphora {

/// How the simulated ad network behaves. The defaults are a plausible network; the settings asset may
/// override any field (FromJson). Values out of range are brought into range by the network (a fill
/// rate into 0..1, negative times to 0, a spread into 0..1).
struct SimulatedAdNetworkSettings {
    /// Name in every ad record.
    std::string networkName = "Glyphora Test Network";
    /// Country reported once the SDK is initialised.
    std::string countryCode = "US";
    /// Seconds from InitializeSdk to the initialised notification.
    double initializationSeconds = 0.5;
    /// Seconds from a load request to its answer.
    double loadLatencySeconds = 1.5;
    /// Share of load requests that get an ad, 0..1; the others fail with no fill.
    double fillRate = 0.9;
    /// Expected revenue per thousand impressions, in US dollars, of units not listed in `unitEcpm`.
    double defaultEcpm = 2.0;
    /// Expected revenue per thousand impressions by ad unit id.
    std::map<std::string, double, std::less<>> unitEcpm;
    /// Each impression pays the unit's eCPM / 1000 times a factor drawn evenly from
    /// [1 - spread, 1 + spread].
    double revenueSpread = 0.3;
    /// Countdowns of the full-screen overlays.
    double interstitialSeconds = 5.0;
    double rewardedSeconds = 15.0;
    /// While shown, a banner loads a new ad this often.
    double bannerRefreshSeconds = 30.0;
    /// Answer of IsTablet.
    bool tablet = false;
    /// Seed of the network's own random source (fills, revenues); none draws one from the system.
    std::optional<uint64_t> seed;

    /// Reads the fields present in `object` (same names as here; "unitEcpm" an object of numbers, "seed"
    /// a non-negative integer) over the defaults. A field of the wrong type is logged by name and keeps
    /// its default; unknown fields are ignored; anything but an object gives the defaults.
    static SimulatedAdNetworkSettings FromJson(const nlohmann::json& object);
};

}  // namespace glyphora
