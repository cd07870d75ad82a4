#pragma once

#include <string_view>

namespace glyphora {

/// The daily game's analytics reports; the analytics managers serve it (DailyGameAnalyticsPort), the
/// composition root hands it in. Main thread only; calls never throw back.
class DailyGameAnalytics {
public:
    virtual ~DailyGameAnalytics() = default;

    /// The predefined post-score event with the solve time in whole seconds.
    virtual void LogCompleteDailyGame(float seconds) = 0;
    /// "conv_" + name.
    virtual void LogConversion(std::string_view name) = 0;
};

}  // namespace glyphora
