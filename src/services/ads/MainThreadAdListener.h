#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdSdkListener.h"

namespace glyphora {

/// Hands every SDK notification to the main thread: each call, made on the SDK's worker thread, queues
/// the same call on `target` through the MainThreadDispatcher, so `target` runs on the main thread, in
/// the order the SDK delivered, in the dispatcher's next pass. Give it to the SDK in place of `target`.
/// Without a dispatcher object the notification is refused (MainThreadDispatcherMissing, which the SDK
/// logs) and lost.
class MainThreadAdListener final : public AdSdkListener {
public:
    explicit MainThreadAdListener(std::shared_ptr<AdSdkListener> target) : target(std::move(target)) {}

    void OnSdkInitialized(const AdSdkConfiguration& configuration) override;
    void OnAdLoaded(const AdInfo& info) override;
    void OnAdLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) override;
    void OnAdDisplayed(const AdInfo& info) override;
    void OnAdDisplayFailed(const AdInfo& info, const AdError& error) override;
    void OnAdClicked(const AdInfo& info) override;
    void OnAdHidden(const AdInfo& info) override;
    void OnAdRevenuePaid(const AdInfo& info) override;
    void OnRewardReceived(const AdInfo& info, const AdReward& reward) override;

private:
    std::shared_ptr<AdSdkListener> target;
};

}  // namespace glyphora
