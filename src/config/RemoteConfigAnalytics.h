#pragma once

#include <cstdint>
#include <string_view>

namespace glyphora {

/// The analytics report of the remote configuration: the values of the keys under A/B test. The
/// analytics component implements it (the event "ab_" + key); the composition root hands it to
/// RCManager::Configure. Main thread only; calls never throw back.
class RemoteConfigAnalytics {
public:
    virtual ~RemoteConfigAnalytics() = default;

    /// One key under test: its active value and the sticky copies of each type in the preference store,
    /// RCManager::NO_CACHED_STRING, NO_CACHED_FLOAT and NO_CACHED_INT where there is no copy of that
    /// type.
    virtual void LogUndedAB(std::string_view key, std::string_view value, std::string_view cachedString,
                            float cachedFloat, int32_t cachedInt) = 0;
};

}  // namespace glyphora
