#pragma once

#include "platform/ads/AdSdkListener.h"

namespace glyphora {

/// Hands the SDK's notifications to the live AdsManager (dropped when there is none). Runs on the main
/// thread: the SDK gets it wrapped in a MainThreadAdListener.
class AdsManagerSdkListener final : public AdSdkListener {
public:
    void OnSdkInitialized(const AdSdkConfiguration& configuration) override;
    void OnAdLoaded(const AdInfo& info) override;
    void OnAdLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) override;
    void OnAdDisplayed(const AdInfo& info) override;
    void OnAdDisplayFailed(const AdInfo& info, const AdError& error) override;
    void OnAdHidden(const AdInfo& info) override;
    void OnAdRevenuePaid(const AdInfo& info) override;
    void OnRewardReceived(const AdInfo& info, const AdReward& reward) override;
};

}  // namespace glyphora
