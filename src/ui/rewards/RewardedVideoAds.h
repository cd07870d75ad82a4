#pragma once

#include <string_view>

#include "engine/event/Event.h"

namespace glyphora {

/// What the coin rewards need from the ad manager: whether a rewarded video may be shown for a
/// placement, showing it, and the manager's notifications about rewarded videos. The composition root
/// installs the one adapter over the ad manager; its events are raised on the main thread, in the
/// order the ad manager raises them. Main thread only.
class RewardedVideoAds {
public:
    virtual ~RewardedVideoAds() = default;

    /// The installed one; null before Install (no video can then be shown).
    static RewardedVideoAds* Instance() { return instance; }
    /// `ads` must outlive its installation; null uninstalls.
    static void Install(RewardedVideoAds* ads) { instance = ads; }

    /// The ad manager has been initialised.
    virtual bool IsInitialized() const = 0;
    /// A rewarded video may be shown now for `placement` (loaded, within the caps, placement enabled).
    virtual bool CanShowRewardedVideo(std::string_view placement) const = 0;
    /// Shows a loaded rewarded video for `placement`; does nothing when none may be shown.
    virtual void ShowRewardedVideoIfLoaded(std::string_view placement) = 0;

    /// The video granted its reward (the ad manager also raises it when an interstitial closes, so
    /// listeners subscribe only while their own video runs).
    Event<> rewardReceived;
    /// A rewarded video closed, with or without its reward.
    Event<> rewardedHidden;
    /// A rewarded video failed to display.
    Event<> rewardedInterrupted;
    /// A rewarded video finished loading.
    Event<> rewardedLoaded;

private:
    static inline RewardedVideoAds* instance = nullptr;
};

}  // namespace glyphora
