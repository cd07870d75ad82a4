#pragma once

#include <string_view>

#include "engine/event/Subscription.h"
#include "ui/rewards/RewardedVideoAds.h"

namespace glyphora {

class AdsManager;

/// The coin rewards' view of the ad manager: its rewarded-video rules and show call, and its rewarded
/// notifications raised again as this object's events. Main thread only.
class AdsManagerRewardedVideos final : public RewardedVideoAds {
public:
    /// `manager` must outlive this object.
    explicit AdsManagerRewardedVideos(AdsManager& manager);

    bool IsInitialized() const override;
    bool CanShowRewardedVideo(std::string_view placement) const override;
    void ShowRewardedVideoIfLoaded(std::string_view placement) override;

private:
    AdsManager& manager;
    Subscription onReward;
    Subscription onHidden;
    Subscription onInterrupted;
    Subscription onLoaded;
};

}  // namespace glyphora
