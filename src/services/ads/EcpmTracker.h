#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "services/ads/AdType.h"

namespace glyphora {

class AdRevenueAnalytics;
class AdRuleBook;
class AdsRemoteConfig;
class PreferenceStore;
class SessionShowIndexes;

/// What this player's ads have recently earned, per ad type, and the ad unit that fits it.
///
/// The store keeps a moving average of the eCPM paid (revenue × 1000) under "NormilizedECPMSMA_{TYPE}"
/// (float; 0 = no history), normalised for the fall of eCPM with each further ad in a session: the n-th
/// ad of a type is expected to earn the average times a factor that falls linearly from 1 at show index
/// 0 to "mediation_sma_{type}_modifier_percent" at "mediation_sma_{type}_modifier_index" and stays there.
/// A modifier index of 0 or less from the server means the full modifier from show index 1 on.
///
/// Main thread only: the SDK's revenue notifications arrive on its worker thread and must be handed
/// over (MainThreadAdListener) before they reach the handlers. Everything handed in must outlive this.
class EcpmTracker {
public:
    EcpmTracker(PreferenceStore& store, const AdsRemoteConfig& remoteConfig, AdRuleBook& ruleBook,
                const SessionShowIndexes& showIndexes, AdRevenueAnalytics& analytics);

    /// The factor of the `showIndex`-th ad of the type: 1 at index 0 and below.
    float GetECPMSMANormalizationFactorForIndex(AdType adType, int32_t showIndex) const;
    /// The stored average; 0 without history.
    float GetNormilizedECPMSMA(AdType adType) const;
    /// The expected eCPM of the next ad of the type (at its current show index).
    float GetActualECPMSMA(AdType adType) const;
    /// The expected eCPM one show index earlier: the value in force when the ad now on show was chosen.
    float GetPrevECPMSMA(AdType adType) const;
    /// Takes one impression's `revenue` (per impression, not per thousand) into the average. The first
    /// revenue after no history is stored as it is. A result that is not a finite number (a percent of
    /// 0 or a length of -1 from the server) is logged and not stored.
    void UpdateECPMSMA(AdType adType, double revenue);

    /// The rule book's unit for the expected eCPM; none without a rule book or a unit of the type.
    std::optional<std::string> SuitableInterstitialAdUnit() const;
    std::optional<std::string> SuitableRewardedAdUnit() const;
    std::optional<std::string> SuitableBannerAdUnit() const;

    /// The SDK's revenue notifications: the revenue (negative taken as 0) goes into the type's average,
    /// then the revenue report goes to analytics with the values after the update.
    void OnInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnMRECAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);

    /// "NormilizedECPMSMA_" + the type's member name.
    static std::string NormalizedEcpmKey(AdType adType);

private:
    void OnRevenuePaid(AdType adType, const AdInfo& info);
    std::optional<std::string> SuitableAdUnit(AdType adType) const;

    PreferenceStore& store;
    const AdsRemoteConfig& remoteConfig;
    AdRuleBook& ruleBook;
    const SessionShowIndexes& showIndexes;
    AdRevenueAnalytics& analytics;
};

}  // namespace glyphora
