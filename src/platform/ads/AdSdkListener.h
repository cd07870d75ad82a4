#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

namespace glyphora {

/// Receives the ad mediation SDK's notifications. Every method is called on the SDK's own worker thread,
/// never on the game's thread, one call at a time and in the order the events happened; a handler that
/// touches game state hands the work to the main thread (MainThreadAdListener does that for a whole
/// listener). A handler may call the SDK. An exception thrown by a handler is logged and dropped.
///
/// Order per full-screen ad: loaded (or load failed); then on show displayed and revenue paid (or display
/// failed); for a rewarded ad watched to the end, reward received; then hidden when the player closes it.
/// A banner reports loaded or load failed for its first load and each refresh, and revenue paid for each
/// impression while shown. The defaults ignore the notification.
class AdSdkListener {
public:
    virtual ~AdSdkListener() = default;

    virtual void OnSdkInitialized(const AdSdkConfiguration& /*configuration*/) {}
    virtual void OnAdLoaded(const AdInfo& /*info*/) {}
    virtual void OnAdLoadFailed(AdFormat /*format*/, const std::string& /*adUnitId*/,
                                const AdError& /*error*/) {}
    virtual void OnAdDisplayed(const AdInfo& /*info*/) {}
    virtual void OnAdDisplayFailed(const AdInfo& /*info*/, const AdError& /*error*/) {}
    virtual void OnAdClicked(const AdInfo& /*info*/) {}
    virtual void OnAdHidden(const AdInfo& /*info*/) {}
    virtual void OnAdRevenuePaid(const AdInfo& /*info*/) {}
    virtual void OnRewardReceived(const AdInfo& /*info*/, const AdReward& /*reward*/) {}
};

}  // namespace glyphora
