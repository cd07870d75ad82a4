/*
 * Turns a press on the gift button into a payout or a notice. OnClick compares today's day number
 * with the last rewarded day and uses the stored sequence as an index into the amounts. Give
 * records the gift first, and reports and announces it only when that succeeded.
 */
#include "ui/rewards/GiftButton.h"

#include <algorithm>

#include "data/player/DataManager.h"
#include "data/time/DateHelper.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/MessageDialog.h"
#include "ui/rewards/RewardAnalytics.h"

namespace glyphora {
namespace {

int32_t Reward(int32_t index) {
    const auto& rewards = DataManager::DAILY_REWARDS;
    // Past the table's end the last amount repeats, and a negative index reads the first. The
    // table must hold at least one entry.
    return rewards[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(rewards.size()) - 1))];
}

void ShowAlreadyRewarded(int32_t nextAmount) {
    MessageDialog::Show(Translate("Already rewarded"), Translate("Already rewarded message", nextAmount));
}

void Give(int32_t today, int32_t sequence, int32_t gift, int32_t next) {
    // The count passed on is one higher than the index just paid: the first gift pays Reward(0)
    // and passes 1, so the next day's press pays Reward(1).
    if (!DataManager::GiveDailyGift(today, sequence + 1, gift)) {
        return;
    }
    if (RewardAnalytics* analytics = RewardAnalytics::Instance()) {
        analytics->LogGiftCoinsReceived(gift);
    }
    MessageDialog::Show(Translate("N coins reward", gift),
                        Translate("Come back tomorrow to get N coins", next));
}

}  // namespace

void GiftButton::Awake() {
    if (Button* button = GetNode().GetBehaviour<Button>()) {
        clicked = button->onClick.Subscribe([this] { OnClick(); });
    }
}

void GiftButton::OnClick() {
    const int32_t today = DateHelper::BorderedDayNumberFrom1970(GetWorld().GetClock());
    const int32_t last = DataManager::LastDailyRewardedDay();
    const int32_t sequence = DataManager::DailyRewardedSequence();
    if (today == last) {
        ShowAlreadyRewarded(Reward(sequence));
    } else if (today - last >= 2) {
        Give(today, 0, Reward(0), Reward(1));
    } else if (today - last == 1) {
        Give(today, sequence, Reward(sequence), Reward(sequence + 1));
    } else {
        ShowAlreadyRewarded(Reward(sequence + 1));
    }
}

}  // namespace glyphora
