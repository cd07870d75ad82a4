/*
 * Supplies fakes for the interfaces through which the ad services read configuration, drive the ad
 * SDK, load pictures and send reports. The recording classes keep each report or SDK command in
 * call order, as a text line or a struct, so a test can compare whole sequences. The test decides
 * what the code under test gets back through public members such as `values`, `ready` and
 * `tablet`. Nothing is answered later by itself: the test sends the SDK notifications and
 * completes picture requests through Answer.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdMediationSdk.h"
#include "services/ads/AdRevenueAnalytics.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/AdsRemoteConfig.h"
#include "services/ads/PromoBannerAnalytics.h"
#include "services/ads/PromoPictureLoader.h"

namespace glyphora::test {

/// Remote configuration with the game's defaults of the ad keys; tests set values as the server would
/// send them (texts). Counts the reads of each key.
class FakeAdsRemoteConfig : public AdsRemoteConfig {
public:
    // A fixture that sets its own keys adds to these defaults, so they stay in force unless a test
    // overwrites them.
    FakeAdsRemoteConfig() {
        values = {
            {"mediation_avg_sma_length", "9"},
            {"mediation_sma_interstitial_modifier_index", "50"},
            {"mediation_sma_rewarded_video_modifier_index", "50"},
            {"mediation_sma_banner_modifier_index", "100"},
            {"mediation_sma_mrec_modifier_index", "100"},
            {"mediation_sma_interstitial_modifier_percent", "0.6"},
            {"mediation_sma_rewarded_video_modifier_percent", "0.6"},
            {"mediation_sma_banner_modifier_percent", "0.75"},
            {"mediation_sma_mrec_modifier_percent", "0.65"},
        };
    }

    std::string GetString(std::string_view key) const override { return Read(key); }
    // An absent key reads as an empty text, on which stoi throws, so the caller gets its default;
    // a number out of range ends the same way. stoi stops at the first character that does not
    // fit, so "0.6" reads as 0 and not as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        try {
            return std::stoi(Read(key));
        } catch (const std::exception&) {
            return defaultValue;
        }
    }
    float GetFloat(std::string_view key) const override {
        try {
            return std::stof(Read(key));
        } catch (const std::exception&) {
            return 0.0f;
        }
    }

    // Only the exact text "true" counts; "1", "True" and an absent key read as false.
    bool GetBool(std::string_view key) const override { return Read(key) == "true"; }

    std::map<std::string, std::string, std::less<>> values;
    // Mutable because the const getters count their reads; keys without a value are counted too.
    mutable std::map<std::string, int, std::less<>> reads;

private:
    std::string Read(std::string_view key) const {
        ++reads[std::string(key)];
        const auto found = values.find(key);
        return found != values.end() ? found->second : std::string();
    }
};

/// Keeps every revenue report.
class RecordingRevenueAnalytics : public AdRevenueAnalytics {
public:
    // Holds its own copy of the AdInfo, which the caller passes only by reference.
    struct Report {
        AdType adType;
        AdInfo info;
        float ecpmSma;
        float normalizedEcpmSma;
        int32_t sessionViewIndex;
    };

    void LogAdRevenue(AdType adType, const AdInfo& info, float ecpmSma, float normalizedEcpmSma,
                      int32_t sessionViewIndex) override {
        reports.push_back({adType, info, ecpmSma, normalizedEcpmSma, sessionViewIndex});
    }

    std::vector<Report> reports;
};

/// An ad SDK that answers nothing by itself: it writes each call as a line ("LoadInterstitial int",
/// "ShowRewarded rv shop" …) and reports the units in `ready` as loaded.
class RecordingAdSdk : public AdMediationSdk {
public:
    // The listener is only kept; no method of this class calls it.
    void SetListener(std::shared_ptr<AdSdkListener> value) override { listener = std::move(value); }
    void SetHasUserConsent(bool hasConsent) override { Write("Consent", hasConsent ? "true" : "false"); }
    void SetSdkKey(std::string_view sdkKey) override { Write("SdkKey", sdkKey); }
    void SetUserId(std::string_view userId) override { Write("UserId", userId); }
    void InitializeSdk() override { Write("InitializeSdk"); }
    bool IsInitialized() const override { return true; }
    void LoadInterstitial(std::string_view unit) override { Write("LoadInterstitial", unit); }
    bool IsInterstitialReady(std::string_view unit) const override {
        return ready.count(std::string(unit)) > 0;
    }
    // A show does not take the unit out of `ready`, so the same unit can be shown again until the
    // test changes the set.
    void ShowInterstitial(std::string_view unit, std::string_view placement) override {
        Write("ShowInterstitial", unit, placement);
    }
    void LoadRewardedAd(std::string_view unit) override { Write("LoadRewarded", unit); }
    bool IsRewardedAdReady(std::string_view unit) const override {
        return ready.count(std::string(unit)) > 0;
    }
    void ShowRewardedAd(std::string_view unit, std::string_view placement) override {
        Write("ShowRewarded", unit, placement);
    }
    void CreateBanner(std::string_view unit, BannerPosition position) override {
        Write("CreateBanner", unit, std::to_string(static_cast<int>(position)));
    }
    void SetBannerExtraParameter(std::string_view unit, std::string_view name,
                                 std::string_view value) override {
        Write("BannerExtra", unit, std::string(name) + "=" + std::string(value));
    }
    void SetBannerBackgroundColor(std::string_view unit, AdColor) override { Write("BannerColor", unit); }
    void ShowBanner(std::string_view unit) override { Write("ShowBanner", unit); }
    void HideBanner(std::string_view unit) override { Write("HideBanner", unit); }
    bool IsTablet() const override { return tablet; }
    // A ready unit has the fixed revenue 0.004, and the fields not set here, the format among
    // them, keep their defaults.
    std::optional<AdInfo> GetLoadedAdInfo(std::string_view unit) const override {
        if (ready.count(std::string(unit)) == 0) {
            return std::nullopt;
        }
        AdInfo info;
        info.adUnitIdentifier = std::string(unit);
        info.revenue = 0.004;
        return info;
    }

    /// How many calls begin with `prefix`.
    int Count(std::string_view prefix) const {
        int count = 0;
        for (const std::string& line : calls) {
            // With position 0, rfind can match only at the start of the line. A short prefix
            // covers several calls: "Load" counts LoadInterstitial and LoadRewarded alike.
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> calls;
    std::set<std::string> ready;
    bool tablet = false;
    std::shared_ptr<AdSdkListener> listener;

private:
    // Empty parts are skipped, so a line has no trailing space, but an empty argument cannot be
    // told from an absent one.
    void Write(std::string_view call, std::string_view a = {}, std::string_view b = {}) {
        std::string line(call);
        for (std::string_view part : {a, b}) {
            if (!part.empty()) {
                line += " " + std::string(part);
            }
        }
        calls.push_back(line);
    }
};

/// Keeps every ad report as "<event> <TYPE> <index>".
class RecordingAdsAnalytics : public AdsAnalytics {
public:
    void LogAdsInitialized() override { lines.push_back("ads_initialized"); }
    void SetAdCountryCode(std::string countryCode) override { lines.push_back("country " + countryCode); }
    void LogAdLoaded(AdType type, const AdInfo&, double, double, int32_t index) override {
        Write("loaded", type, index);
    }
    void LogAdLoadFailed(AdType type, std::string_view, int32_t index) override {
        Write("load_failed", type, index);
    }
    // The eCPM goes into `viewEcpm` instead of the line, so that a test can compare it as a number
    // with a tolerance.
    void LogAdView(AdType type, const AdInfo&, double ecpm, double, int32_t index) override {
        Write("view", type, index);
        viewEcpm.push_back(ecpm);
    }
    void LogAdFailedToDisplay(AdType type, const AdInfo&, double, double, int32_t index) override {
        Write("failed_display", type, index);
    }
    void LogAdHidden(AdType type, const AdInfo&, double, double, int32_t index) override {
        Write("hidden", type, index);
    }

    std::vector<std::string> lines;
    std::vector<double> viewEcpm;

private:
    // The type is written as its enum number, so a rewarded view with index 1 reads "view 128 1".
    void Write(const char* event, AdType type, int32_t index) {
        lines.push_back(std::string(event) + " " + std::to_string(static_cast<int>(type)) + " " +
                        std::to_string(index));
    }
};

// Keeps each request; the test answers it.
class ManualPictureLoader : public PromoPictureLoader {
public:
    // The address is copied because the view may not outlive the call. `addresses` keeps the whole
    // history while `pending` shrinks with each answer, so their positions stop matching after the
    // first one.
    void Load(std::string_view address, Completion completion) override {
        addresses.emplace_back(address);
        pending.push_back(std::move(completion));
    }
    // Answers the oldest open request; at least one must be open, since front() on an empty vector
    // is undefined. The completion is moved out and its slot erased before it runs, because it may
    // call Load again and so change `pending`.
    void Answer(std::optional<PromoPicture> picture, std::string error = {}) {
        Completion completion = std::move(pending.front());
        pending.erase(pending.begin());
        completion(picture, std::move(error));
    }

    std::vector<std::string> addresses;
    std::vector<Completion> pending;
};

// Writes each hit as "<event> <placement> <banner> <number>". The number is the shown count,
// except in a "coins" line, where it is the coins granted.
class RecordingPromoAnalytics : public PromoBannerAnalytics {
public:
    void SendShowAdBannerHit(std::string_view placement, std::string_view banner, int32_t shown) override {
        Write("show", placement, banner, shown);
    }
    void SendClickAdBannerHit(std::string_view placement, std::string_view banner, int32_t shown) override {
        Write("click", placement, banner, shown);
    }
    void SendCloseAdBannerHit(std::string_view placement, std::string_view banner, int32_t shown) override {
        Write("close", placement, banner, shown);
    }
    // The reason is kept only on failure, as part of the event: "timeout" gives "load_f_timeout",
    // while a success gives plain "load_s".
    void SendLoadAdBannerHit(std::string_view placement, std::string_view banner, bool success,
                             std::string_view reason, int32_t shown) override {
        Write(success ? "load_s" : "load_f_" + std::string(reason), placement, banner, shown);
    }
    void LogExtraCoinsGrantedAfterBannerClick(int32_t coins, std::string_view placement,
                                              std::string_view banner) override {
        Write("coins", placement, banner, coins);
    }

    std::vector<std::string> lines;

private:
    void Write(const std::string& event, std::string_view placement, std::string_view banner, int32_t n) {
        lines.push_back(event + " " + std::string(placement) + " " + std::string(banner) + " " +
                        std::to_string(n));
    }
};

}  // namespace glyphora::test
