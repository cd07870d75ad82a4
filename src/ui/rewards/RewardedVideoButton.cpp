/*
 * Starts a rewarded video and turns the ad manager's shared events into one result.
 * OnRewardedVideoWatchPressed subscribes to the events, then OnRewardReceived or OnInterrupted
 * ends the listening and raises the outcome, with OnVideoHidden delaying the negative one. Apart
 * from that, a repeating Refresh keeps the button's pressable state current while enabled.
 */
#include "ui/rewards/RewardedVideoButton.h"

#include "config/AdType.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "ui/rewards/RewardedVideoAds.h"

namespace glyphora {
namespace {

constexpr const char* INTERRUPTION = "RewardedVideoInterruption";
constexpr const char* REFRESH = "RewardedVideoRefresh";

}  // namespace

void RewardedVideoButton::Awake() {
    if (button == nullptr) {
        button = GetNode().GetBehaviour<Button>();
    }
}

void RewardedVideoButton::OnEnable() {
    Refresh();
    InvokeRepeating(REFRESH, REFRESH_SECONDS, REFRESH_SECONDS, [this] { Refresh(); });
}

void RewardedVideoButton::OnDisable() {
    CancelInvoke(REFRESH);
}

bool RewardedVideoButton::CanShowVideo() const {
    const RewardedVideoAds* ads = RewardedVideoAds::Instance();
    return ads != nullptr && ads->CanShowRewardedVideo(placement);
}

std::string RewardedVideoButton::GetPlacement(AdType adType) const {
    return adType == AdType::INTERSTITIAL ? placement + "_int" : placement;
}

void RewardedVideoButton::Refresh() {
    const RewardedVideoAds* ads = RewardedVideoAds::Instance();
    // Until the ad manager is initialised the button keeps whatever state it had.
    if (button != nullptr && ads != nullptr && ads->IsInitialized()) {
        button->interactable = CanShowVideo();
    }
}

void RewardedVideoButton::OnRewardedVideoWatchPressed() {
    RewardedVideoAds* ads = RewardedVideoAds::Instance();
    if (ads == nullptr || !CanShowVideo()) {
        return;
    }
    // Subscribed before the video starts, so an event raised during the call itself is not missed.
    rewardReceived = ads->rewardReceived.Subscribe([this] { OnRewardReceived(); });
    rewardedHidden = ads->rewardedHidden.Subscribe([this] { OnVideoHidden(); });
    rewardedInterrupted = ads->rewardedInterrupted.Subscribe([this] { OnInterrupted(); });
    ads->ShowRewardedVideoIfLoaded(placement);
}

void RewardedVideoButton::OnRewardReceived() {
    CancelInvoke(INTERRUPTION);
    // Listening ends before the event is raised; a listener that starts another video at once
    // would otherwise lose its new subscriptions.
    StopListening();
    OnRewardedVideoCompleted.Raise();
}

void RewardedVideoButton::OnVideoHidden() {
    Invoke(INTERRUPTION, REWARD_GRACE_SECONDS, [this] { OnInterrupted(); });
}

void RewardedVideoButton::OnInterrupted() {
    CancelInvoke(INTERRUPTION);
    StopListening();
    OnRewardedVideoInterrupted.Raise();
}

void RewardedVideoButton::StopListening() {
    rewardReceived = {};
    rewardedHidden = {};
    rewardedInterrupted = {};
}

}  // namespace glyphora
