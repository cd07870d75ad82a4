/*
 * Reads promo banner lists and definitions from remote configuration and keeps shown and clicked
 * counts in the preference store. Every access goes through Backends, so Configure has to come
 * first. Lists and definitions are not cached, so a changed remote value shows at the next call.
 * The counters live under keys built from placement and banner name, which keeps one banner's
 * counts separate for each placement.
 */
#include "services/ads/CustomAdsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/store/PreferenceStore.h"
#include "services/ads/AdsRemoteConfig.h"

namespace glyphora {
namespace {

// The counts are stored under this exact text; changing its form would make existing counters read
// as 0.
std::string ShowedKey(std::string_view placement, std::string_view name) {
    return "banner_showed_" + std::string(placement) + "_" + std::string(name);
}

std::string ClickedKey(std::string_view placement, std::string_view name) {
    return "banner_clicked_" + std::string(placement) + "_" + std::string(name);
}

std::string BannerKey(std::string_view name, std::string_view field) {
    return "promo_banner_" + std::string(name) + "_" + std::string(field);
}

}  // namespace

void CustomAdsManager::Configure(CustomAdsManagerBackends backends) {
    // Built in place because a struct with reference members cannot be assigned.
    links.emplace(backends);
    Inited = false;
}

void CustomAdsManager::ResetForTests() {
    links.reset();
    Inited = false;
}

const CustomAdsManagerBackends& CustomAdsManager::Backends() {
    if (!links) {
        throw std::logic_error("CustomAdsManager used before Configure");
    }
    return *links;
}

std::vector<std::string> CustomAdsManager::GetBannersName(std::string_view placement) {
    const std::string text =
        Backends().remoteConfig.GetString("promo_placement_banners_" + std::string(placement));
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // When no separator is left, find_first_of gives npos and min turns it into the text's
        // end, so the last name needs no special case. For "a, b|c" the pieces are "a", an empty
        // one between comma and space, "b" and "c"; the empty one fails the test below. The next
        // start is then 7, past the size of 6, and the loop ends.
        const std::size_t end = std::min(text.find_first_of(",| ", start), text.size());
        if (end > start) {
            names.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

int32_t CustomAdsManager::GetBannerShowedTimes(std::string_view placement, std::string_view name) {
    return Backends().store.GetInt(ShowedKey(placement, name), 0);
}

int32_t CustomAdsManager::GetBannerClickedTimes(std::string_view placement, std::string_view name) {
    return Backends().store.GetInt(ClickedKey(placement, name), 0);
}

void CustomAdsManager::IncreaseBannerShowedTimes(std::string_view placement, std::string_view name) {
    Increase(ShowedKey(placement, name));
}

void CustomAdsManager::IncreaseBannerClickedTimes(std::string_view placement, std::string_view name) {
    Increase(ClickedKey(placement, name));
}

void CustomAdsManager::Increase(const std::string& key) {
    PreferenceStore& store = Backends().store;
    const int32_t count = store.GetInt(key, 0);
    // At the maximum the store is left untouched, so the count neither overflows nor wraps to a
    // negative number.
    if (count < std::numeric_limits<int32_t>::max()) {
        store.SetInt(key, count + 1);
    }
}

std::vector<std::pair<std::string, int32_t>> CustomAdsManager::GetBannerShowedTimesMap(
    std::string_view placement) {
    std::vector<std::pair<std::string, int32_t>> map;
    for (const std::string& name : GetBannersName(placement)) {
        // A linear search over the result keeps the list's order: "a,b,a" gives a, then b, and the
        // second a is skipped without another store read.
        const bool listed =
            std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.first == name; });
        if (!listed) {
            map.emplace_back(name, GetBannerShowedTimes(placement, name));
        }
    }
    return map;
}

PromoBannerDefinition CustomAdsManager::GetBanner(std::string_view name) {
    const AdsRemoteConfig& config = Backends().remoteConfig;
    PromoBannerDefinition banner;
    banner.img = config.GetString(BannerKey(name, "img"));
    banner.title = config.GetString(BannerKey(name, "title"));
    banner.text = config.GetString(BannerKey(name, "text"));
    banner.buttonText = config.GetString(BannerKey(name, "button_text"));
    banner.bgColor = config.GetString(BannerKey(name, "bg_color"));
    banner.btnColor = config.GetString(BannerKey(name, "btn_color"));
    banner.url = config.GetString(BannerKey(name, "url"));
    banner.coins = config.GetInt(BannerKey(name, "coins"), 0);
    // A missing or non-numeric limit becomes 1,000,000, while missing coins become 0, so an
    // incomplete definition pays nothing and is practically unlimited.
    banner.maxTimes = config.GetInt(BannerKey(name, "max_times"), DEFAULT_MAX_TIMES);
    banner.type = config.GetString(BannerKey(name, "type"));
    return banner;
}

}  // namespace glyphora
