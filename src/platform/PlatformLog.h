#pragma once

#include <functional>
#include <string_view>

namespace glyphora {

enum class PlatformLogLevel { Warning, Error };

/// Receives the platform layer's log lines. Called with the logs' lock held, so calls never overlap.
using PlatformLogSink = std::function<void(PlatformLogLevel, std::string_view)>;

/// The log of the platform layer. The platform sits below the engine and cannot reach the engine's Log,
/// so the composition root forwards these lines to it with SetSink; until then they go to standard
/// error. Safe to call from any thread (platform backends run worker threads).
class PlatformLog {
public:
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    /// Replaces the destination; an empty sink restores standard error.
    static void SetSink(PlatformLogSink sink);
};

}  // namespace glyphora
