#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"

namespace glyphora {

class Node;

/// How a reward of `coinsNumber` is split over the flying coins: at most MAX_FLYING_COINS coins, the
/// i-th worth the coins still to send divided by the coins still to send, so the values add up to the
/// reward exactly (80 → 11, 11, 11, 11, 12, 12, 12). Empty for a reward that is not positive.
std::vector<int32_t> FlyingCoinValues(int32_t coinsNumber);

inline constexpr int32_t MAX_FLYING_COINS = 7;
inline constexpr double FLYING_COIN_STAGGER_SECONDS = 0.1;
inline constexpr double FLYING_COIN_SECONDS = 0.45;

/// Flies the reward's coins from `fromPosition` (canvas units) to the coin counter nearest to it, the
/// first coin waiting longest (n × 0.1 s with n coins still to send). The caller has counted the reward
/// in flight (DataManager::CoinsInFlight); each coin lands its value in the balance on arrival, and
/// without a counter the whole reward lands at once. A coin that never arrives (its screen torn down, the
/// game closed) is paid at the next start. Returns how many coins took off (0 without a counter). The
/// coins are drawn above the screen of `host`, under its topmost ancestor.
int32_t FlyRewardCoins(Node& host, Vec2 fromPosition, int32_t coinsNumber);

}  // namespace glyphora
