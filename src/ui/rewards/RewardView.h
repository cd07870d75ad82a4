#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class GroupAlpha;
class Label;
class Node;
class RewardedVideoButton;

/// The game screen's timed reward button: it appears after a delay, then again every
/// "reward_button_interval" seconds, whenever a rewarded video may be shown, and stays for `duration`
/// seconds with a countdown. A press shows the video; its coins are owed before the video and paid
/// when it ends with the reward. All times are real seconds since the start. Main thread only.
class RewardView final : public Behaviour {
public:
    static constexpr const char* STATE_IDLE_INVISIBLE = "Idle Invisible";
    static constexpr const char* STATE_SHOW = "Show";
    static constexpr const char* STATE_HIDE = "Hide";
    static constexpr double FADE_SECONDS = 0.2;

    /// Builds the button (a coin pill with the countdown) on `node` with the video placement.
    static RewardView& Build(Node& node, std::string placement);

    /// The video button on the same node unless set before Awake.
    RewardedVideoButton* rewardedVideoButton = nullptr;
    Label* remainingTimeText = nullptr;
    /// The coins of the reward ("+80"), written by the coin form of ShowDelayed (optional).
    Label* amountText = nullptr;
    float duration = 0.0f;
    bool showed = false;
    int startTime = -1;
    int setTime = -1;
    float lastClickedTime = std::numeric_limits<float>::lowest();

    /// The coin reward: a press owes `coinsNumber` coins for the video's placement and hides the view,
    /// the reward pays them (with flying coins from the view's centre), an interruption forgets them.
    void ShowDelayed(float delay, float showDuration, float minIntervalFromClick, int coinsNumber);
    void ShowDelayed(float delay, float showDuration, float minIntervalFromClick,
                     std::function<void()> onClick, std::function<void()> onCompleted,
                     std::function<void()> onInterrupted);
    void ResetAndHide();
    void OnClick();
    void OnRewardedVideoCompletedHandler();
    void OnRewardedVideoInterruptedHandler();

    /// The animation state played last.
    const std::string& State() const { return state; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Showing();
    void Hide();
    void Play(const char* name);
    float Now() const;

    std::function<void()> clickHandler;
    std::function<void()> completedHandler;
    std::function<void()> interruptedHandler;
    std::string state = STATE_IDLE_INVISIBLE;
    GroupAlpha* group = nullptr;
    Subscription clicked;
    Subscription completed;
    Subscription interrupted;
};

}  // namespace glyphora
