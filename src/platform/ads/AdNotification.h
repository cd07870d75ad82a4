#pragma once

#include "platform/ads/AdSdkListener.h"
#include "platform/ads/AdTypes.h"

namespace glyphora {

/// One notification of the SDK as a value, waiting for delivery on the worker thread.
struct AdNotification {
    enum class Kind {
        SdkInitialized,
        Loaded,
        LoadFailed,
        Displayed,
        DisplayFailed,
        Clicked,
        Hidden,
        RevenuePaid,
        RewardReceived,
    };

    Kind kind = Kind::Loaded;
    /// The ad; for LoadFailed only its unit and format are set. Unused by SdkInitialized.
    AdInfo info;
    /// LoadFailed and DisplayFailed.
    AdError error;
    /// RewardReceived.
    AdReward reward;
    /// SdkInitialized.
    AdSdkConfiguration configuration;
};

/// Calls the listener method that matches the notification's kind.
void DeliverAdNotification(AdSdkListener& listener, const AdNotification& notification);

}  // namespace glyphora
