/*
 * Turns a stored notification back into a listener call: the kind picks the method, and only the
 * fields that kind uses are read. The call runs on the caller's thread and nothing is caught here,
 * so an exception from a handler reaches the caller.
 */
#include "platform/ads/AdNotification.h"

namespace glyphora {

void DeliverAdNotification(AdSdkListener& listener, const AdNotification& notification) {
    const AdInfo& info = notification.info;
    // There is no default, so a compiler that checks enum switches can point out a kind added
    // without a case; a value matching no case calls nothing.
    switch (notification.kind) {
        case AdNotification::Kind::SdkInitialized:
            listener.OnSdkInitialized(notification.configuration);
            return;
        case AdNotification::Kind::Loaded:
            listener.OnAdLoaded(info);
            return;
        case AdNotification::Kind::LoadFailed:
            listener.OnAdLoadFailed(info.adFormat, info.adUnitIdentifier, notification.error);
            return;
        case AdNotification::Kind::Displayed:
            listener.OnAdDisplayed(info);
            return;
        case AdNotification::Kind::DisplayFailed:
            listener.OnAdDisplayFailed(info, notification.error);
            return;
        case AdNotification::Kind::Clicked:
            listener.OnAdClicked(info);
            return;
        case AdNotification::Kind::Hidden:
            listener.OnAdHidden(info);
            return;
        case AdNotification::Kind::RevenuePaid:
            listener.OnAdRevenuePaid(info);
            return;
        case AdNotification::Kind::RewardReceived:
            listener.OnRewardReceived(info, notification.reward);
            return;
    }
}

}  // namespace glyphora
