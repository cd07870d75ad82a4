// AdsManager: what each SDK notification does, on the main thread and in the SDK's order.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "services/ads/AdsAnalytics.h"
#include "services/ads/AdsManager.h"

namespace glyphora {
namespace {

/// The ad types whose notifications the policy follows; banners report revenue only.
bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

std::string ErrorText(const AdError& error) {
    return std::to_string(static_cast<int32_t>(error.code)) + " " + error.message;
}

}  // namespace

// A successful load ends its own type's run of retries: the counter goes back to 0, so the next
// failure waits 2 s again, while the other type's back-off is left as it was.
void AdsManager::OnAdLoaded(const AdInfo& info) {
    if (!IsFullScreen(info.adFormat)) {
        return;
    }
    const AdType type = AdTypeOf(info.adFormat);
    (type == AdType::INTERSTITIAL ? _retryInterstitialAttempt : _retryRewardedAdAttempt) = 0;
    EcpmTracker& ecpm = Ecpm();
    Backends().analytics.LogAdLoaded(type, info, ecpm.GetActualECPMSMA(type), ecpm.GetNormilizedECPMSMA(type),
                                     InSessionShowIndexes.Get(type));
    if (type == AdType::REWARDED_VIDEO) {
        RewardedAdLoadedEvent.Raise();
    }
}

// The format picks the counter and the load to repeat, so the two types back off independently. A
// failed banner load is neither retried nor logged here.
void AdsManager::OnAdLoadFailed(AdFormat format, const AdError& error) {
    if (format == AdFormat::Interstitial) {
        ScheduleRetry(_retryInterstitialAttempt, "LoadInterstitial", &AdsManager::LoadInterstitial);
    } else if (format == AdFormat::Rewarded) {
        ScheduleRetry(_retryRewardedAdAttempt, "LoadRewardedAd", &AdsManager::LoadRewardedAd);
    } else {
        return;
    }
    const AdType type = AdTypeOf(format);
    Backends().analytics.LogAdLoadFailed(type, ErrorText(error), InSessionShowIndexes.Get(type));
}

// Counts the failure in the caller's counter, which is taken by reference, then runs the load once
// after the delay. Nothing here clears the counter; only OnAdLoaded does so in this file.
void AdsManager::ScheduleRetry(int32_t& attempts, const char* name, void (AdsManager::*load)()) {
    // Stops at the maximum, because one more increment would be signed overflow.
    if (attempts < INT32_MAX) {
        ++attempts;
    }
    // The first failure gives 2^1 = 2 s, the third 2^3 = 8 s, and from the sixth on the exponent
    // stays at 6, so 64 s.
    const double delay = std::exp2(std::min(MAX_RETRY_EXPONENT, attempts));
    Invoke(name, delay, [this, load] { (this->*load)(); });
}

void AdsManager::OnAdDisplayed(const AdInfo& info) {
    if (!IsFullScreen(info.adFormat)) {
        return;
    }
    const AdType type = AdTypeOf(info.adFormat);
    EcpmTracker& ecpm = Ecpm();
    Backends().analytics.LogAdView(type, info, ecpm.GetPrevECPMSMA(type), ecpm.GetNormilizedECPMSMA(type),
                                   InSessionShowIndexes.Get(type));
    // The flag lets OnAdStarted out once per time on screen, so it stays paired with the single
    // OnAdFinished from FinishFullScreenAd.
    if (!FullScreenAdOnScreen) {
        FullScreenAdOnScreen = true;
        OnAdStarted.Raise();
    }
    if (type == AdType::INTERSTITIAL) {
        AdDisplayedEvent.Raise();
    }
}

// Requests a replacement at once, without the back-off, since that counts failed loads and not
// failed displays. A rewarded ad also raises the interrupted event, last, when the new load has
// already been requested.
void AdsManager::OnAdDisplayFailed(const AdInfo& info, const AdError& /*error*/) {
    if (!IsFullScreen(info.adFormat)) {
        return;
    }
    // Raises OnAdFinished only if the ad had been reported as displayed; a failure before that
    // never raised OnAdStarted.
    FinishFullScreenAd();
    const AdType type = AdTypeOf(info.adFormat);
    if (type == AdType::INTERSTITIAL) {
        LoadInterstitial();
    } else {
        LoadRewardedAd();
    }
    EcpmTracker& ecpm = Ecpm();
    Backends().analytics.LogAdFailedToDisplay(type, info, ecpm.GetPrevECPMSMA(type),
                                              ecpm.GetNormilizedECPMSMA(type),
                                              InSessionShowIndexes.Get(type));
    if (type == AdType::REWARDED_VIDEO) {
        RewardedAdInterruptedEvent.Raise();
    }
}

// Ends the time on screen first, so audio resumes before the replacement is requested and the
// outcome events go out.
void AdsManager::OnAdHidden(const AdInfo& info) {
    if (!IsFullScreen(info.adFormat)) {
        return;
    }
    FinishFullScreenAd();
    const AdType type = AdTypeOf(info.adFormat);
    EcpmTracker& ecpm = Ecpm();
    // The averages and show index are read when the lambda runs, not here: before the event
    // handlers for an interstitial, after them for a rewarded ad.
    const auto logHidden = [&] {
        Backends().analytics.LogAdHidden(type, info, ecpm.GetPrevECPMSMA(type),
                                         ecpm.GetNormilizedECPMSMA(type), InSessionShowIndexes.Get(type));
    };
    if (type == AdType::INTERSTITIAL) {
        LoadInterstitial();
        logHidden();
        RewardReceivedEvent.Raise();
    } else {
        LoadRewardedAd();
        RewardedAdHiddenEvent.Raise();
        logHidden();
    }
}

void AdsManager::FinishFullScreenAd() {
    if (FullScreenAdOnScreen) {
        // Cleared before the event, so handlers already see no ad on screen and a nested call does
        // not raise it twice.
        FullScreenAdOnScreen = false;
        OnAdFinished.Raise();
    }
}

void AdsManager::OnRewardReceived() {
    RewardReceivedEvent.Raise();
}

// Feeds the eCPM tracker, banners included, unlike the other handlers, which return early for
// anything but full-screen formats. A format without a case is ignored.
void AdsManager::OnAdRevenuePaid(const AdInfo& info) {
    EcpmTracker& ecpm = Ecpm();
    switch (info.adFormat) {
        case AdFormat::Interstitial:
            ecpm.OnInterstitialAdRevenuePaidEvent(info.adUnitIdentifier, info);
            break;
        case AdFormat::Rewarded:
            ecpm.OnRewardedAdRevenuePaidEvent(info.adUnitIdentifier, info);
            break;
        case AdFormat::Banner:
            ecpm.OnBannerAdRevenuePaidEvent(info.adUnitIdentifier, info);
            break;
    }
}

}  // namespace glyphora
