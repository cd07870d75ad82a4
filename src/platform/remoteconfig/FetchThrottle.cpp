/*
 * Decides from the stored time of the last request whether another would come too early:
 * ThrottledUntil only reads that time and RecordRequest overwrites it, so a caller asks first and
 * records when it sends.
 */
#include "platform/remoteconfig/FetchThrottle.h"

#include <cstdint>
#include <limits>

#include "platform/store/PreferenceStore.h"

namespace glyphora {
namespace {

using Clock = std::chrono::system_clock;
// Lies below -range in ThrottledUntil, so a missing key takes the same way out as a damaged value.
constexpr int64_t NOTHING_STORED = std::numeric_limits<int64_t>::min();

}  // namespace

FetchThrottle::FetchThrottle(PreferenceStore& store, std::chrono::milliseconds minimumInterval)
    : store(store), minimumInterval(minimumInterval) {}

std::optional<Clock::time_point> FetchThrottle::ThrottledUntil(Clock::time_point now) const {
    // A stored time the clock cannot hold (a damaged value) counts as none.
    const int64_t range =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration::max()).count();
    const int64_t stored = store.GetLong(LAST_FETCH_KEY, NOTHING_STORED);
    if (stored < -range || stored > range || minimumInterval <= std::chrono::milliseconds::zero()) {
        return std::nullopt;
    }
    const Clock::time_point last{std::chrono::milliseconds(stored)};
    if (last > now) {
        return std::nullopt;
    }
    // With a 60 s interval and a last request at 1000 s, now = 1030 s gives 1060 s, while now =
    // 1060 s gives std::nullopt.
    const Clock::time_point end = last + minimumInterval;
    return end > now ? std::optional(end) : std::nullopt;
}

void FetchThrottle::RecordRequest(Clock::time_point now) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    store.SetLong(LAST_FETCH_KEY, sinceEpoch.count());
}

}  // namespace glyphora
