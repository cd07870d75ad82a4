#pragma once

#include <string_view>

#include "platform/analytics/AnalyticsTypes.h"

namespace glyphora {

/// The crash reporter: non-fatal exceptions, breadcrumb log lines, a user id and custom keys that
/// describe the session. Safe from any thread (a failure may surface on a worker); calls never throw.
/// Log lines are written as given, so callers never put keys or tokens in them.
class CrashReporterBackend {
public:
    virtual ~CrashReporterBackend() = default;

    virtual void RecordException(const ExceptionReport& report) = 0;
    virtual void Log(std::string_view message) = 0;
    /// A pseudonymous id of the player.
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetCustomKey(std::string_view name, std::string_view value) = 0;
};

}  // namespace glyphora
