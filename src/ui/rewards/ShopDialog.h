#pragma once

#include <string_view>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;
class RewardedVideoButton;

/// The shop of free coins: coins for a rewarded video (shown while a video may be shown for
/// "shop_coins") and coins for rating the game (shown to players who play on and have not rated).
/// Main thread only.
class ShopDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "ShopPopup";
    static constexpr std::string_view VIDEO_PLACEMENT = "shop_coins";
    static constexpr std::string_view VIDEO_PURPOSE = "video_ads_reward";
    static constexpr double RATE_ITEM_HIDE_SECONDS = 1.0;

    /// Shows the shop; null when it is not registered.
    static ShopDialog* Show();
    /// The object of the last showing; null before the first.
    static ShopDialog* Instance();
    static void Build(Node& instance);

    Node* rewarderVideoObject = nullptr;
    Label* rewardedVideoTitle = nullptr;
    RewardedVideoButton* rewardedVideoButton = nullptr;
    Node* rateItemObject = nullptr;
    Label* rateTitle = nullptr;

    void OnRewardedVideoClicked();
    void OnRewardedAdCompletedHandler();
    void OnRewardedAdInterruptedHandler();
    void OnRateItemClicked();
    void CloseClick() { HideInternal(); }
    /// Stacks the offers shown and fits the panel to them.
    void Relayout();

protected:
    void OnDisable() override;

private:
    /// Shows the video item when a video may be shown, after the end of this frame.
    void CheckVideoItemLater();
    void ListenToAds();

    float itemsTop = 0.0f;
    Node* closeRow = nullptr;
    Node* panel = nullptr;
    Node* shadow = nullptr;
    Subscription videoClicked;
    Subscription rateClicked;
    Subscription closeClicked;
    Subscription videoCompleted;
    Subscription videoInterrupted;
    Subscription adLoaded;
    Subscription adHidden;
};

}  // namespace glyphora
