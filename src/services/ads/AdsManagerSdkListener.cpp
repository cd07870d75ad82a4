/*
 * Forwards each SDK notification to whichever AdsManager is live at that moment. Every override
 * wraps its arguments in a small lambda and passes it to ToManager, which looks the manager up and
 * either runs the lambda at once or drops it. The listener keeps no state and no pointer to the
 * manager, so it can outlive one.
 */
#include "services/ads/AdsManagerSdkListener.h"

#include "services/ads/AdsManager.h"

namespace glyphora {
namespace {

// Runs the call before returning, which is why the callers may capture their parameters by
// reference.
template <typename Call>
void ToManager(Call call) {
    // A notification queued before the manager went away (or before the session was reset) is moot.
    if (AdsManager* manager = AdsManager::Instance(); manager != nullptr && AdsManager::IsConfigured()) {
        call(*manager);
    }
}

}  // namespace

void AdsManagerSdkListener::OnSdkInitialized(const AdSdkConfiguration& configuration) {
    ToManager([&](AdsManager& manager) { manager.OnSdkInitialized(configuration); });
}

void AdsManagerSdkListener::OnAdLoaded(const AdInfo& info) {
    ToManager([&](AdsManager& manager) { manager.OnAdLoaded(info); });
}

// The ad unit is left out because the manager chooses its retry by format alone.
void AdsManagerSdkListener::OnAdLoadFailed(AdFormat format, const std::string& /*adUnitId*/,
                                           const AdError& error) {
    ToManager([&](AdsManager& manager) { manager.OnAdLoadFailed(format, error); });
}

void AdsManagerSdkListener::OnAdDisplayed(const AdInfo& info) {
    ToManager([&](AdsManager& manager) { manager.OnAdDisplayed(info); });
}

void AdsManagerSdkListener::OnAdDisplayFailed(const AdInfo& info, const AdError& error) {
    ToManager([&](AdsManager& manager) { manager.OnAdDisplayFailed(info, error); });
}

void AdsManagerSdkListener::OnAdHidden(const AdInfo& info) {
    ToManager([&](AdsManager& manager) { manager.OnAdHidden(info); });
}

void AdsManagerSdkListener::OnAdRevenuePaid(const AdInfo& info) {
    ToManager([&](AdsManager& manager) { manager.OnAdRevenuePaid(info); });
}

void AdsManagerSdkListener::OnRewardReceived(const AdInfo& info, const AdReward& /*reward*/) {
    // Only rewarded ads pass, because the manager's handler gets no format and raises
    // RewardReceivedEvent unconditionally.
    if (info.adFormat == AdFormat::Rewarded) {
        ToManager([](AdsManager& manager) { manager.OnRewardReceived(); });
    }
}

}  // namespace glyphora
