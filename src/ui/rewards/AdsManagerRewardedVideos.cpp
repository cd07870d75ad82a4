/*
 * Passes rewarded-video checks and show calls on to AdsManager, and raises four of its
 * notifications again as this object's own events.
 */
#include "ui/rewards/AdsManagerRewardedVideos.h"

#include "services/ads/AdsManager.h"

namespace glyphora {

// The handlers capture this, so the object must keep its address while the subscriptions it owns
// are alive.
AdsManagerRewardedVideos::AdsManagerRewardedVideos(AdsManager& manager)
    : manager(manager),
      onReward(manager.RewardReceivedEvent.Subscribe([this] { rewardReceived.Raise(); })),
      onHidden(manager.RewardedAdHiddenEvent.Subscribe([this] { rewardedHidden.Raise(); })),
      onInterrupted(manager.RewardedAdInterruptedEvent.Subscribe([this] { rewardedInterrupted.Raise(); })),
      onLoaded(manager.RewardedAdLoadedEvent.Subscribe([this] { rewardedLoaded.Raise(); })) {}

bool AdsManagerRewardedVideos::IsInitialized() const {
    return AdsManager::Initialized;
}

bool AdsManagerRewardedVideos::CanShowRewardedVideo(std::string_view placement) const {
    return AdsManager::CanShow(AdType::REWARDED_VIDEO, placement);
}

void AdsManagerRewardedVideos::ShowRewardedVideoIfLoaded(std::string_view placement) {
    manager.ShowRewardedVideoIfLoaded(placement);
}

}  // namespace glyphora
