#pragma once

#include <cstdint>

namespace glyphora {

/// The coin rewards' analytics reports; the analytics managers serve it (RewardAnalyticsPort), the
/// composition root installs it. Main thread only; calls never throw back.
class RewardAnalytics {
public:
    virtual ~RewardAnalytics() = default;

    /// The installed one; null before Install (reports are then dropped).
    static RewardAnalytics* Instance() { return instance; }
    /// `analytics` must outlive its installation; null uninstalls.
    static void Install(RewardAnalytics* analytics) { instance = analytics; }

    /// "gift_coins_received" with the coins of the daily gift.
    virtual void LogGiftCoinsReceived(int32_t coins) = 0;

private:
    static inline RewardAnalytics* instance = nullptr;
};

}  // namespace glyphora
