/*
 * Keeps coin counters showing the balance and finds the one nearest to a point. OnEnable and
 * OnDisable maintain the shared Enabled list, which Nearest searches, and hold the balance
 * subscription just while the counter is enabled.
 */
#include "ui/rewards/Coins.h"

#include <algorithm>
#include <string>

#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/node/Ref.h"
#include "engine/ui/Label.h"

namespace glyphora {
namespace {

std::vector<Ref<Coins>>& Enabled() {
    static std::vector<Ref<Coins>> counters;
    return counters;
}

float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d{a.x - b.x, a.y - b.y};
    return d.x * d.x + d.y * d.y;
}

}  // namespace

Coins* Coins::Nearest(Vec2 canvasPoint) {
    Coins* nearest = nullptr;
    float best = 0.0f;
    for (const Ref<Coins>& counter : Enabled()) {
        Coins* coins = counter.Get();
        if (coins == nullptr) {
            continue;
        }
        // Squared distances order the same way as real ones and need no root; on a tie the counter
        // enabled earlier wins.
        const float distance = DistanceSquared(coins->GetNode().WorldBounds().Center(), canvasPoint);
        if (nearest == nullptr || distance < best) {
            nearest = coins;
            best = distance;
        }
    }
    return nearest;
}

void Coins::Awake() {
    if (text == nullptr) {
        text = GetNode().GetBehaviour<Label>();
    }
}

void Coins::OnEnable() {
    Enabled().push_back(*this);
    balanceChanged = DataManager::CoinsAmountChangedEvent.Subscribe([this] { ShowBalance(); });
    // Changes made while the counter was disabled were not followed, so the balance is read
    // afresh.
    ShowBalance();
}

void Coins::OnDisable() {
    balanceChanged = {};
    // Entries whose counter is gone are swept out too.
    std::erase_if(Enabled(),
                  [this](const Ref<Coins>& counter) { return counter.Get() == this || !counter.Get(); });
}

void Coins::ShowBalance() {
    if (text != nullptr) {
        text->text = std::to_string(DataManager::Coins());
    }
}

}  // namespace glyphora
