#pragma once

#include <string_view>

namespace glyphora {

/// The crash reporter's non-fatal reports: a fault the game survived, sent for the developers to see.
/// The message names what failed (a key, a field), never the player's data. The crash-reporting service
/// implements it; the composition root hands it in. Main thread only; never throws.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void LogException(std::string_view message) = 0;
    /// A line of the crash reporter's log, sent with the next report.
    virtual void Log(std::string_view message) = 0;
};

}  // namespace glyphora
