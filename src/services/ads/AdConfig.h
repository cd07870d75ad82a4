#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/ads/AdType.h"

namespace glyphora {

/// One configured ad unit.
struct AdUnitCeiling {
    /// The identifier handed to the ad mediation SDK.
    std::string adUnit;
    AdType adType = static_cast<AdType>(0);
    /// The lowest expected eCPM (currency units per thousand views) for which this unit is chosen.
    float eCPMFloor = 0.0f;
    bool operator==(const AdUnitCeiling&) const = default;
};

/// The least time between two interstitials shown in one placement.
struct PlacementRule {
    /// Compared exactly (case-sensitive); "default" is the fallback rule.
    std::string placement;
    /// Seconds.
    float interval = 0.0f;
    bool operator==(const PlacementRule&) const = default;
};

/// The rule book of the ad policy: which unit serves an ad type at an expected eCPM, and how far apart
/// interstitials of a placement must be. A value type; the queries do not change it.
///
/// JSON form (the settings asset's default and what the server sends):
///     {"adUnitCeilings": [{"adUnit": "...", "adType": 3, "eCPMFloor": 5.0}, ...],
///      "placementRules": [{"placement": "game", "interval": 60.0}, ...]}
/// "adType" is the type's number. Reading ignores members of other names and leaves missing ones empty
/// or zero; text that is not JSON, or a known member of the wrong type or out of range, makes the whole
/// text unreadable.
struct AdConfig {
    /// All units of all types, in configuration order.
    std::vector<AdUnitCeiling> adUnitCeilings;
    /// All rules, in configuration order.
    std::vector<PlacementRule> placementRules;

    /// The unit with the highest floor that `eCPM` reaches among the units of `adType` (ties: the one
    /// listed first). An expected eCPM of zero or less takes only a unit whose floor is zero or less;
    /// one below every floor takes the highest-floor unit. None when no unit of the type qualifies.
    std::optional<std::string> GetAdUnit(AdType adType, float eCPM) const;
    /// The interval of the first rule named `placement`, else of the first "default" rule, else 0.
    float GetShowInterval(std::string_view placement) const;

    /// The rule book of a JSON text; none (logged with the reason, never the text) when the text is
    /// empty or unreadable.
    static std::optional<AdConfig> FromJsonText(std::string_view text);
    /// The same for an already parsed value (the settings asset).
    static std::optional<AdConfig> FromJson(const nlohmann::json& value);
    /// The JSON form with the members in the order above and each float written in its shortest form.
    std::string ToJsonText() const;

    bool operator==(const AdConfig&) const = default;
};

}  // namespace glyphora
