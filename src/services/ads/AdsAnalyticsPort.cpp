/*
 * Passes the ad code's reports on to the live analytics component. Each method wraps its arguments
 * in a lambda and gives it to Send, which looks the component up and either runs the lambda at
 * once or logs a warning. The port stores and queues nothing, so a report made while no component
 * is alive is lost and not sent later.
 */
#include "services/ads/AdsAnalyticsPort.h"

#include <string>

#include "engine/log/Log.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"

namespace glyphora {
namespace {

// `event` is used only for the warning text; what is really sent is decided by `call`. The call
// runs before Send returns, which is why the lambdas below may capture arguments and string views
// by reference. Storing the call for later would leave those references dangling. The instance is
// fetched anew for each report, so a component created or replaced in between is picked up.
template <typename Call>
void Send(std::string_view event, Call call) {
    if (AndroidIosFirebaseAnalyticsManager* component = AndroidIosFirebaseAnalyticsManager::Instance()) {
        call(*component);
    } else {
        Log::Warning("No analytics component: event " + std::string(event) + " dropped");
    }
}

}  // namespace

// The one report whose event name and empty parameter set are put together here; the others call a
// dedicated method of the component.
void AdsAnalyticsPort::LogAdsInitialized() {
    Send("ads_initialized",
         [](auto& component) { component.SendEvent("ads_initialized", EventDictionary{}); });
}

// "country code" is a label for the warning, not an event name. The text is moved only inside the
// lambda, so it is left alone when no component is alive.
void AdsAnalyticsPort::SetAdCountryCode(std::string countryCode) {
    Send("country code", [&](auto& component) { component.SetAdCountryCode(std::move(countryCode)); });
}

void AdsAnalyticsPort::LogAdLoaded(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                                   int32_t sessionViewIndex) {
    Send("c_ad_loaded", [&](auto& component) {
        component.LogAdLoaded(type, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
    });
}

void AdsAnalyticsPort::LogAdLoadFailed(AdType type, std::string_view error, int32_t sessionViewIndex) {
    Send("c_ad_load_failed",
         [&](auto& component) { component.LogAdLoadFailed(type, error, sessionViewIndex); });
}

void AdsAnalyticsPort::LogAdView(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                                 int32_t sessionViewIndex) {
    Send("c_ad_view", [&](auto& component) {
        component.LogAdView(type, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
    });
}

void AdsAnalyticsPort::LogAdFailedToDisplay(AdType type, const AdInfo& info, double ecpmSma,
                                            double normalizedEcpmSma, int32_t sessionViewIndex) {
    Send("c_ad_failed_display", [&](auto& component) {
        component.LogAdFailedToDisplay(type, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
    });
}

void AdsAnalyticsPort::LogAdHidden(AdType type, const AdInfo& info, double ecpmSma, double normalizedEcpmSma,
                                   int32_t sessionViewIndex) {
    Send("c_ad_hidden", [&](auto& component) {
        component.LogAdHidden(type, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
    });
}

// The averages are floats here, as AdRevenueAnalytics declares them, while the AdsAnalytics
// reports above carry doubles.
void AdsAnalyticsPort::LogAdRevenue(AdType adType, const AdInfo& info, float ecpmSma, float normalizedEcpmSma,
                                    int32_t sessionViewIndex) {
    Send("c_ad_revenue", [&](auto& component) {
        component.LogAdRevenue(adType, info, ecpmSma, normalizedEcpmSma, sessionViewIndex);
    });
}

void AdsAnalyticsPort::SendShowAdBannerHit(std::string_view placement, std::string_view banner,
                                           int32_t timesShown) {
    Send("custom_ad_banner_show",
         [&](auto& component) { component.SendShowAdBannerHit(placement, banner, timesShown); });
}

void AdsAnalyticsPort::SendClickAdBannerHit(std::string_view placement, std::string_view banner,
                                            int32_t timesShown) {
    Send("custom_ad_banner_click",
         [&](auto& component) { component.SendClickAdBannerHit(placement, banner, timesShown); });
}

void AdsAnalyticsPort::SendCloseAdBannerHit(std::string_view placement, std::string_view banner,
                                            int32_t timesShown) {
    Send("custom_ad_banner_close",
         [&](auto& component) { component.SendCloseAdBannerHit(placement, banner, timesShown); });
}

// `success` and `reason` are both handed on unchanged, whatever the outcome; nothing here drops
// the reason of a successful load.
void AdsAnalyticsPort::SendLoadAdBannerHit(std::string_view placement, std::string_view banner, bool success,
                                           std::string_view reason, int32_t timesShown) {
    Send("custom_ad_banner_load", [&](auto& component) {
        component.SendLoadAdBannerHit(placement, banner, success, reason, timesShown);
    });
}

// As with the country code, the first argument is only a description for the warning.
void AdsAnalyticsPort::LogExtraCoinsGrantedAfterBannerClick(int32_t coins, std::string_view placement,
                                                            std::string_view banner) {
    Send("extra coins after banner click",
         [&](auto& component) { component.LogExtraCoinsGrantedAfterBannerClick(coins, placement, banner); });
}

}  // namespace glyphora
