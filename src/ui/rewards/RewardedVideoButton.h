#pragma once

#include <string>
#include <string_view>

#include "config/AdType.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Button;

/// A button that shows a rewarded video for its placement. While enabled it is pressable exactly when
/// a video may be shown (checked at once, then every 0.5 s). Its owner answers the button's clicks
/// (an owed delivery is written before the video) and then calls OnRewardedVideoWatchPressed, which
/// listens to the ad manager until
/// the video ends: the reward raises OnRewardedVideoCompleted; a display failure, or a close with no
/// reward within 1 s after it, raises OnRewardedVideoInterrupted. Exactly one of them per video; a
/// reward later than that second is ignored. Main thread only.
class RewardedVideoButton final : public Behaviour {
public:
    static constexpr double REFRESH_SECONDS = 0.5;
    /// How long after the video closed its reward may still arrive.
    static constexpr double REWARD_GRACE_SECONDS = 1.0;

    /// The button on the same node unless set before Awake.
    Button* button = nullptr;
    std::string placement;

    Event<> OnRewardedVideoCompleted;
    Event<> OnRewardedVideoInterrupted;

    bool CanShowVideo() const;
    bool IsReady() const { return CanShowVideo(); }
    /// `placement` + "_int" for interstitials, otherwise `placement`.
    std::string GetPlacement(AdType adType) const;
    /// The press: shows the video when one may be shown.
    void OnRewardedVideoWatchPressed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void OnRewardReceived();
    void OnVideoHidden();
    void OnInterrupted();
    void StopListening();

    Subscription rewardReceived;
    Subscription rewardedHidden;
    Subscription rewardedInterrupted;
};

}  // namespace glyphora
