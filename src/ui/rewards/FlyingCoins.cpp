/*
 * Turns a counted reward into coins that fly to the nearest counter. FlyRewardCoins picks the
 * target, FlyingCoinValues splits the amount, and each tween pays its coin's share through
 * DataManager on completion, so the balance grows coin by coin.
 */
#include "ui/rewards/FlyingCoins.h"

#include <algorithm>

#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/random/GlobalRandom.h"
#include "engine/style/Style.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/Coins.h"

namespace glyphora {
namespace {

constexpr float COIN_SIDE = 34.0f;
constexpr float START_SPREAD = 2.5f;
// Above the screens, below the popup layer.
constexpr int COIN_DRAW_LAYER = 900;

float Spread() {
    return (GlobalRandom::Value() * 2.0f - 1.0f) * START_SPREAD;
}

}  // namespace

std::vector<int32_t> FlyingCoinValues(int32_t coinsNumber) {
    std::vector<int32_t> values;
    const int32_t count = std::min(coinsNumber, MAX_FLYING_COINS);
    int32_t remaining = coinsNumber;
    for (int32_t i = 0; i < count; ++i) {
        // The last divisor is 1, so the final coin takes whatever is left and nothing is lost to
        // rounding: 10 over 7 coins gives 1, 1, 1, 1, 2, 2, 2.
        const int32_t value = remaining / (count - i);
        values.push_back(value);
        remaining -= value;
    }
    return values;
}

int32_t FlyRewardCoins(Node& host, Vec2 fromPosition, int32_t coinsNumber) {
    Coins* counter = Coins::Nearest(fromPosition);
    if (counter == nullptr) {
        DataManager::LandCoinsInFlight(coinsNumber);
        return 0;
    }
    Node* top = &host;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    const StyleSheet style;
    const Vec2 target = counter->GetNode().WorldBounds().Center();
    const std::vector<int32_t> values = FlyingCoinValues(coinsNumber);
    const auto count = static_cast<int32_t>(values.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t value = values[static_cast<std::size_t>(i)];
        Node& coin = PinnedNode(*top, "FlyingCoin", {0, 0}, {}, {COIN_SIDE, COIN_SIDE});
        // PinnedNode put the pivot in the corner; moving it to the middle makes the start and
        // target positions those of the coin's centre.
        coin.Transform().pivot = {0.5f, 0.5f};
        coin.SetDrawLayer(COIN_DRAW_LAYER);
        Image& face = AddFill(coin, style.palette.coin, COIN_SIDE * 0.5f);
        face.edgeColor = style.palette.coinDeep;
        face.edgeDepth = 3;
        face.raycastTarget = false;
        coin.SetWorldPosition({fromPosition.x + Spread(), fromPosition.y + Spread()});
        // With 7 coins the first waits 0.7 s and the last 0.1 s, so the last one made leaves first
        // and the final arrival comes after about 1.15 s.
        const double delay = (count - i) * FLYING_COIN_STAGGER_SECONDS;
        TweenRunner::On(coin).Play(Tween::MoveWorld(coin, target, FLYING_COIN_SECONDS)
                                       .SetDelay(delay)
                                       .SetEase(Ease::InQuad)
                                       .OnComplete([&coin, value] {
                                           // The share was copied into the handler, because the
                                           // values list is gone by the time the coin lands.
                                           DataManager::LandCoinsInFlight(value);
                                           coin.GetWorld().Destroy(coin);
                                       }));
    }
    return count;
}

}  // namespace glyphora
