#pragma once

#include <cstdint>

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Label;
class Node;

/// The main screen's daily panel: the rank of the day (or an invitation while none is known) and the
/// play and leaderboard buttons, which forward to DailyGameManager::Instance(). Main thread only.
class DailyGameView final : public Behaviour {
public:
    /// Builds the panel (a card of the main screen's width) on `node` and answers its behaviour.
    static DailyGameView& Build(Node& node);

    Label* message = nullptr;
    /// The calendar badge's day of the month.
    Label* dayOfMonth = nullptr;

    /// The main screen calls it at each showing: the rank is asked for again unless an answer is due.
    void RequestUpdate();
    void OnPlayDailyGameClick();
    void OnLeaderboardsClick();
    /// A rank from 1, or DailyGameManager::UNKNOWN_LEADER_BORD_POSITION.
    void UpdateMessageText(int32_t position);

    bool IsInProgress() const { return _isInProgress; }

protected:
    void Start() override;

private:
    void Register();

    bool _isInProgress = false;
    Subscription playClicked;
    Subscription leaderboardClicked;
};

}  // namespace glyphora
