/*
 * Keeps a moving average of what ads have paid, per ad type, and uses it to choose ad units. A
 * paid impression goes through OnRevenuePaid, which updates the average in the store and then
 * reports the values read back from it. A request for an ad unit reads the same average, scales it
 * to the type's current show index and looks the result up in the rule book. Nothing is cached
 * here, so the average, the remote values and the show index are read afresh at each call.
 */
#include "services/ads/EcpmTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdRevenueAnalytics.h"
#include "services/ads/AdRuleBook.h"
#include "services/ads/AdsRemoteConfig.h"
#include "services/ads/SessionShowIndexes.h"

namespace glyphora {
namespace {

constexpr const char* SMA_LENGTH_KEY = "mediation_avg_sma_length";
/// An average not above this is no history.
constexpr float SMALLEST_POSITIVE = std::numeric_limits<float>::denorm_min();

std::string ModifierKey(AdType adType, const char* part) {
    return "mediation_sma_" + AdTypeKeyName(adType) + part;
}

}  // namespace

EcpmTracker::EcpmTracker(PreferenceStore& store, const AdsRemoteConfig& remoteConfig, AdRuleBook& ruleBook,
                         const SessionShowIndexes& showIndexes, AdRevenueAnalytics& analytics)
    : store(store),
      remoteConfig(remoteConfig),
      ruleBook(ruleBook),
      showIndexes(showIndexes),
      analytics(analytics) {}

float EcpmTracker::GetECPMSMANormalizationFactorForIndex(AdType adType, int32_t showIndex) const {
    const float percent = remoteConfig.GetFloat(ModifierKey(adType, "_modifier_percent"));
    const int32_t fullAt = remoteConfig.GetInt(ModifierKey(adType, "_modifier_index"), 0);
    if (fullAt <= 0) {
        // The ramp has no length: the full modifier applies from the first ad on, and the index 0 of
        // "no ad yet" keeps 1 (dividing by 0 would make it undefined).
        return showIndex >= 1 ? percent : 1.0f;
    }
    // With a percent of 0.5 and a modifier index of 10, show index 4 gives a ramp of 0.4 and a
    // factor of 1 - 0.5 × 0.4 = 0.8; from index 10 on it stays 0.5. The clamp keeps a negative
    // index at factor 1.
    const float ramp = std::clamp(static_cast<float>(showIndex) / static_cast<float>(fullAt), 0.0f, 1.0f);
    return 1.0f + (percent - 1.0f) * ramp;
}

float EcpmTracker::GetNormilizedECPMSMA(AdType adType) const {
    return store.GetFloat(NormalizedEcpmKey(adType), 0.0f);
}

float EcpmTracker::GetActualECPMSMA(AdType adType) const {
    return GetNormilizedECPMSMA(adType) *
           GetECPMSMANormalizationFactorForIndex(adType, showIndexes.Get(adType));
}

float EcpmTracker::GetPrevECPMSMA(AdType adType) const {
    // At show index 0 this asks for index -1, for which both branches of the factor give 1.
    return GetNormilizedECPMSMA(adType) *
           GetECPMSMANormalizationFactorForIndex(adType, showIndexes.Get(adType) - 1);
}

void EcpmTracker::UpdateECPMSMA(AdType adType, double revenue) {
    const float previous = GetNormilizedECPMSMA(adType);
    const double ecpm = revenue * 1000.0;
    double updated = ecpm;
    // A stored 0 counts as no history, so after a first impression that paid nothing the next one
    // starts the average again.
    if (previous > SMALLEST_POSITIVE) {
        const float length = remoteConfig.GetFloat(SMA_LENGTH_KEY);
        const float factor = GetECPMSMANormalizationFactorForIndex(adType, showIndexes.Get(adType));
        // The weighted old average and the count stay in single precision, as the averages always were.
        const float weightedPrevious = previous * length;
        const float count = length + 1.0f;
        // Dividing by the factor brings the impression to the level of show index 0, so an ad that
        // earns what was expected leaves the average alone: average 10, length 9, factor 0.8 and
        // revenue 0.008 give (8 / 0.8 + 90) / 10 = 10.
        updated = (ecpm / factor + weightedPrevious) / count;
    }
    // The comparison is negated so that NaN, for which it is false, is refused along with infinity
    // and with doubles too large for the stored float.
    if (!(std::fabs(updated) <= std::numeric_limits<float>::max())) {
        Log::Warning("The eCPM average of " + AdTypeLabel(adType) +
                     " would not be a finite number; the stored one is kept");
        return;
    }
    store.SetFloat(NormalizedEcpmKey(adType), static_cast<float>(updated));
}

std::optional<std::string> EcpmTracker::SuitableInterstitialAdUnit() const {
    return SuitableAdUnit(AdType::INTERSTITIAL);
}

std::optional<std::string> EcpmTracker::SuitableRewardedAdUnit() const {
    return SuitableAdUnit(AdType::REWARDED_VIDEO);
}

std::optional<std::string> EcpmTracker::SuitableBannerAdUnit() const {
    return SuitableAdUnit(AdType::BANNER);
}

void EcpmTracker::OnInterstitialAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    OnRevenuePaid(AdType::INTERSTITIAL, info);
}

void EcpmTracker::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    OnRevenuePaid(AdType::REWARDED_VIDEO, info);
}

void EcpmTracker::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    OnRevenuePaid(AdType::BANNER, info);
}

void EcpmTracker::OnMRECAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    OnRevenuePaid(AdType::MREC, info);
}

std::string EcpmTracker::NormalizedEcpmKey(AdType adType) {
    return "NormilizedECPMSMA_" + AdTypeLabel(adType);
}

void EcpmTracker::OnRevenuePaid(AdType adType, const AdInfo& info) {
    // The argument order matters: std::max returns its first argument when the comparison with NaN
    // is false.
    UpdateECPMSMA(adType, std::max(0.0, info.revenue));  // NaN is taken as 0 too
    // The report goes out even when the update was refused, and then carries the average that was
    // kept.
    analytics.LogAdRevenue(adType, info, GetActualECPMSMA(adType), GetNormilizedECPMSMA(adType),
                           showIndexes.Get(adType));
}

std::optional<std::string> EcpmTracker::SuitableAdUnit(AdType adType) const {
    const AdConfig* config = ruleBook.Get();
    return config != nullptr ? config->GetAdUnit(adType, GetActualECPMSMA(adType)) : std::nullopt;
}

}  // namespace glyphora
