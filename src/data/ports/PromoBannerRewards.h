#pragma once

#include "engine/event/Event.h"

#include <cstdint>
#include <string>

namespace glyphora {

/// The promo banners' rewarded action: raised by the promo-banner code when a click pays coins, with the
/// coins, the placement and the banner's name. It is declared here, below the layer of the promo banners,
/// so that the player data can pay the coins (DataManager::Init subscribes once). A subscriber keeps its
/// Subscription token; nobody can drop another subscriber's handler. Main thread only.
class PromoBannerRewards {
public:
    static inline Event<int32_t, const std::string&, const std::string&> OnRewardedActionPerformed;
};

}  // namespace glyphora
