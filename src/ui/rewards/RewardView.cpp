/*
 * Runs a timed button that offers coins or another reward for watching a video. ShowDelayed stores
 * the three handlers and schedules Showing, which starts the countdown if a video is ready. Update
 * then fades the button, writes the time left and hides it at zero. OnClick calls the click
 * handler and starts the video, whose completed or interrupted event comes back to the matching
 * handler.
 */
#include "ui/rewards/RewardView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/RCManager.h"
#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/FlyingCoins.h"
#include "ui/rewards/RewardedVideoButton.h"

namespace glyphora {
namespace {

constexpr const char* SHOWING = "RewardViewShowing";
constexpr float WIDTH = 170.0f;
constexpr float HEIGHT = 64.0f;
constexpr float COIN_SIDE = 44.0f;

}  // namespace

RewardView& RewardView::Build(Node& node, std::string placement) {
    const StyleSheet style;
    const Palette& palette = style.palette;
    node.Transform().sizeDelta = {WIDTH, HEIGHT};
    node.AddBehaviour<GroupAlpha>();
    Image& face = AddFill(node, palette.primary, HEIGHT * 0.5f);
    face.edgeColor = palette.primaryDeep;
    face.edgeDepth = 5;
    // The coin sits 2.5 units above the middle, half the face's edge depth of 5, which centres it
    // on the part above the edge.
    Node& coin = PinnedNode(node, "Coin", {0, 0.5f}, {10, -2.5f}, {COIN_SIDE, COIN_SIDE});
    Image& coinFace = AddFill(coin, palette.coin, COIN_SIDE * 0.5f);
    coinFace.edgeColor = palette.coinDeep;
    coinFace.edgeDepth = 3;
    coinFace.raycastTarget = false;
    Node& play = PinnedNode(coin, "Play", {0.5f, 0.5f}, {}, {COIN_SIDE - 20, COIN_SIDE - 20});
    AddFill(play, palette.coinDeep.WithAlpha(0.35f), (COIN_SIDE - 20) * 0.5f).raycastTarget = false;
    // The reward above, the time left below, beside the coin.
    const float textWidth = WIDTH - COIN_SIDE - 34;
    Node& amount = PinnedNode(node, "Amount", {1, 0.5f}, {-14, -13}, {textWidth, 28});
    Label& amountText = AddText(amount, "", Font{FontWeight::ExtraBold, 22}, palette.textOnColor);
    Node& caption = PinnedNode(node, "Caption", {1, 0.5f}, {-14, 11}, {textWidth, 22});
    Label& timeText = AddText(caption, "", Font{FontWeight::Bold, 16}, palette.textOnColor.WithAlpha(0.85f));
    node.AddBehaviour<Button>();
    RewardedVideoButton& video = node.AddBehaviour<RewardedVideoButton>();
    video.placement = std::move(placement);
    // Added last, so the GroupAlpha, Button and video button that Awake looks up are already on
    // the node.
    RewardView& view = node.AddBehaviour<RewardView>();
    view.remainingTimeText = &timeText;
    view.amountText = &amountText;
    return view;
}

void RewardView::Awake() {
    group = GetNode().GetBehaviour<GroupAlpha>();
    if (rewardedVideoButton == nullptr) {
        rewardedVideoButton = GetNode().GetBehaviour<RewardedVideoButton>();
    }
    if (Button* button = GetNode().GetBehaviour<Button>()) {
        clicked = button->onClick.Subscribe([this] { OnClick(); });
    }
    if (rewardedVideoButton != nullptr) {
        completed = rewardedVideoButton->OnRewardedVideoCompleted.Subscribe(
            [this] { OnRewardedVideoCompletedHandler(); });
        interrupted = rewardedVideoButton->OnRewardedVideoInterrupted.Subscribe(
            [this] { OnRewardedVideoInterruptedHandler(); });
    }
    Play(STATE_IDLE_INVISIBLE);
}

float RewardView::Now() const {
    return static_cast<float>(GetWorld().GetClock().RealTimeSinceStart());
}

void RewardView::ShowDelayed(float delay, float showDuration, float minIntervalFromClick, int coinsNumber) {
    // Copied into the click handler, so the coins are owed for the placement set now, even if it
    // changes before the press.
    const std::string purpose =
        rewardedVideoButton != nullptr ? rewardedVideoButton->placement : std::string();
    if (amountText != nullptr) {
        amountText->text = "+" + std::to_string(coinsNumber);
    }
    ShowDelayed(
        delay, showDuration, minIntervalFromClick,
        [this, coinsNumber, purpose] {
            DataManager::SetItemPendingDelivery(ResourceItem::Coin, coinsNumber, purpose);
            Hide();
        },
        [this] {
            // The owed coins take off in one transaction with the owing's removal, and each landed coin
            // moves them on to the balance: a stop during the flight loses nothing and pays nothing twice.
            const int32_t flying = DataManager::SendPendingCoinsIntoFlight();
            FlyRewardCoins(GetNode(), GetNode().WorldBounds().Center(), flying);
        },
        [] { DataManager::ResetItemPendingDelivery(ResourceItem::Coin); });
}

void RewardView::ShowDelayed(float delay, float showDuration, float minIntervalFromClick,
                             std::function<void()> onClick, std::function<void()> onCompleted,
                             std::function<void()> onInterrupted) {
    clickHandler = std::move(onClick);
    completedHandler = std::move(onCompleted);
    interruptedHandler = std::move(onInterrupted);
    duration = showDuration;
    // A new call replaces the earlier one completely: the button fades out, and the pending timer
    // is cancelled so that two schedules never run side by side.
    Play(STATE_IDLE_INVISIBLE);
    showed = false;
    CancelInvoke(SHOWING);
    // The later of the two limits wins. With a delay of 5, a click at 100, a minimum interval of
    // 60 and a clock at 130, the wait is 30. Before any click lastClickedTime is the lowest float,
    // so the delay wins.
    const float wait = std::max(delay, lastClickedTime + minIntervalFromClick - Now());
    const int interval = RCManager::GetInt("reward_button_interval", 0);
    if (interval > 0) {
        InvokeRepeating(SHOWING, wait, interval, [this] { Showing(); });
    } else {
        Invoke(SHOWING, wait, [this] { Showing(); });
    }
}

void RewardView::Showing() {
    // No video means this turn is skipped; with a repeat interval the next turn tries again,
    // without one the button stays hidden until another ShowDelayed.
    if (rewardedVideoButton == nullptr || !rewardedVideoButton->CanShowVideo()) {
        return;
    }
    startTime = static_cast<int>(Now());
    Play(STATE_SHOW);
    showed = true;
}

void RewardView::Update() {
    const float now = Now();
    // For a duration of 30.9 started at 12, a clock at 20.5 gives 30 + 12 - 20.5 = 21.5, shown as
    // 21. The max holds the value at 0 after the time is up.
    const int secs =
        std::max(0, static_cast<int>(std::trunc(duration) + static_cast<float>(startTime) - now));
    if (group != nullptr) {
        // The named states fade the whole button in and out.
        const float target = state == STATE_SHOW ? 1.0f : 0.0f;
        // A frame of 0.05 s moves alpha by 0.25, so a full fade takes four such frames; min and
        // max stop it at the target.
        const auto step = static_cast<float>(GetWorld().GetClock().UnscaledDeltaTime() / FADE_SECONDS);
        group->alpha = group->alpha < target ? std::min(target, group->alpha + step)
                                             : std::max(target, group->alpha - step);
        // Follows showed, not alpha, so a button still fading out takes no more presses.
        group->blocksRaycasts = showed;
        group->interactable = showed;
    }
    if (secs == setTime) {
        return;
    }
    if (secs == 0 && showed) {
        Hide();
    }
    setTime = secs;
    if (remainingTimeText != nullptr) {
        // Seconds with two digits, as every clock of the game shows them.
        const std::string seconds = (secs % 60 < 10 ? "0" : "") + std::to_string(secs % 60);
        remainingTimeText->text = Translate("Simple timer", secs / 60, seconds);
    }
}

void RewardView::OnClick() {
    if (rewardedVideoButton == nullptr || !rewardedVideoButton->CanShowVideo()) {
        return;
    }
    lastClickedTime = Now();
    // The handler goes first: the coin form must have its debt recorded before the video can end.
    if (clickHandler) {
        clickHandler();
    }
    rewardedVideoButton->OnRewardedVideoWatchPressed();
}

void RewardView::Hide() {
    Play(STATE_HIDE);
    showed = false;
}

void RewardView::ResetAndHide() {
    duration = 0;
    Hide();
}

void RewardView::OnDisable() {
    // Nothing here reschedules Showing on enabling; the owner has to call ShowDelayed again.
    CancelInvoke(SHOWING);
    showed = false;
}

void RewardView::OnRewardedVideoCompletedHandler() {
    // Calling an empty std::function throws, and the handlers are empty until the first
    // ShowDelayed.
    if (completedHandler) {
        completedHandler();
    }
}

void RewardView::OnRewardedVideoInterruptedHandler() {
    if (interruptedHandler) {
        interruptedHandler();
    }
}

void RewardView::Play(const char* name) {
    state = name;
}

}  // namespace glyphora
