#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {

class AdsRemoteConfig;
class PreferenceStore;

/// What CustomAdsManager works on; both must outlive its use (the composition root owns them).
struct CustomAdsManagerBackends {
    /// The counters "banner_showed_{placement}_{name}" and "banner_clicked_{placement}_{name}".
    PreferenceStore& store;
    const AdsRemoteConfig& remoteConfig;
};

/// One promo banner as remote configuration defines it ("promo_banner_{name}_{field}").
struct PromoBannerDefinition {
    /// The picture's address; empty for a banner without picture.
    std::string img;
    std::string title;
    std::string text;
    std::string buttonText;
    /// Six hexadecimal digits RRGGBB, as sent (checked where they are used).
    std::string bgColor;
    std::string btnColor;
    std::string url;
    /// Paid for the first click in a placement; 0 or less pays nothing.
    int32_t coins = 0;
    /// How many times the banner may be shown in a placement.
    int32_t maxTimes = 1'000'000;
    std::string type;
};

/// The promo banners' lists and counters: which banners the server allows in a placement, and how often
/// each was shown and clicked there (kept across runs, per placement and banner).
///
/// Static, main thread only. Configure must run before any call (std::logic_error otherwise); Init marks
/// the remote values active (remote configuration calls it after its first successful fetch).
class CustomAdsManager {
public:
    static constexpr int32_t DEFAULT_MAX_TIMES = 1'000'000;

    /// Installs the backends; Inited goes back to false.
    static void Configure(CustomAdsManagerBackends backends);
    static void ResetForTests();

    static void Init() { Inited = true; }
    /// True once Init ran in this process.
    static inline bool Inited = false;

    /// The names of "promo_placement_banners_{placement}", split at commas, vertical bars and spaces,
    /// empty pieces dropped.
    static std::vector<std::string> GetBannersName(std::string_view placement);
    static int32_t GetBannerShowedTimes(std::string_view placement, std::string_view name);
    static int32_t GetBannerClickedTimes(std::string_view placement, std::string_view name);
    /// Add one (held at the 32-bit maximum).
    static void IncreaseBannerShowedTimes(std::string_view placement, std::string_view name);
    static void IncreaseBannerClickedTimes(std::string_view placement, std::string_view name);
    /// Every listed name with its shown count, in list order; a name listed twice appears once.
    static std::vector<std::pair<std::string, int32_t>> GetBannerShowedTimesMap(std::string_view placement);

    /// The banner's fields, read anew.
    static PromoBannerDefinition GetBanner(std::string_view name);

private:
    static const CustomAdsManagerBackends& Backends();
    static void Increase(const std::string& key);

    static inline std::optional<CustomAdsManagerBackends> links;
};

}  // namespace glyphora
