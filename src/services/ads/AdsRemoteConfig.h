#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphora {

/// The remote-configuration reads of the ad code:
/// - "andr_ad_config" (text, the rule book's JSON) through GetString;
/// - "mediation_avg_sma_length" (real) and "mediation_sma_{type}_modifier_percent" (real) through
///   GetFloat; "mediation_sma_{type}_modifier_index" (integer) through GetInt, where {type} is the
///   lower-case member name of the ad type (interstitial, rewarded_video, banner, mrec);
/// - the display policy's keys: "applovin_max_sdk_key" and "disabled_placements" (texts), the integers
///   "promo_show_first_interstitial_delay", "reset_int_timer_after_rv_to", "promo_show_max_videos_on_day"
///   and "promo_show_max_videos_session", the booleans "request_gdpr_compliance" and
///   "take_break_after_rv";
/// - the promo banners' keys "promo_placement_banners_{placement}" and "promo_banner_{name}_{field}".
/// Each read answers the active value, else the registered default. The remote-configuration manager
/// implements it; the composition root hands it in. Main thread only.
class AdsRemoteConfig {
public:
    virtual ~AdsRemoteConfig() = default;

    /// The value as text; empty when the key has none.
    virtual std::string GetString(std::string_view key) const = 0;
    /// The value as a decimal integer; `defaultValue` when it is not one.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    /// The value as a real number; 0 when it is not one.
    virtual float GetFloat(std::string_view key) const = 0;
    /// The value as a boolean; false when it is not one.
    virtual bool GetBool(std::string_view key) const = 0;
};

}  // namespace glyphora
