#pragma once

#include <functional>
#include <string_view>

namespace glyphora {

enum class LogLevel { Info, Warning, Error };

/// A destination for log lines. Called on whichever thread logged; it must be thread-safe itself only
/// if it touches shared state (the logs serialise calls to one sink).
using LogSink = std::function<void(LogLevel, std::string_view)>;

/// The engine's log: the few lines worth keeping in a player's report. Writes to standard error until a
/// sink is set. Safe to call from any thread.
class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    /// Replaces the destination; an empty sink restores standard error.
    static void SetSink(LogSink sink);
};

/// The game's own debug log: silent unless a developer tool attaches a sink. Callers that build costly
/// text (board drawings) check IsEnabled() first, so the silent default costs nothing on hot paths.
class DebugLog {
  public:
    static void Write(std::string_view message);
    static bool IsEnabled();

    /// Attaches a destination; an empty sink silences the log again.
    static void SetSink(LogSink sink);
};

}  // namespace glyphora
