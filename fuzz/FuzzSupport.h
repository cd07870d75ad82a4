#pragma once

#include "data/ports/PlayerDataAnalytics.h"
#include "engine/log/Log.h"
#include "platform/PlatformLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace glyphora::fuzz {

/// The parsers log every refusal; at thousands of inputs a second that is only noise.
inline void SilenceLogs() {
    static const bool silenced = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        PlatformLog::SetSink([](PlatformLogLevel, std::string_view) {});
        return true;
    }();
    (void)silenced;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A broken promise of a parser is a finding like a crash: abort so libFuzzer keeps the input.
inline void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
        std::abort();
    }
}

/// The pack code reports unlocks; the fuzz targets have no analytics to send them to.
class QuietPlayerAnalytics final : public PlayerDataAnalytics {
public:
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogSpentCoinsOnLetterBonus(int32_t) override {}
    void LogSpentCoinsOnWordBonus(int32_t) override {}
    void LogResourceChange(ResourceItem, int32_t, int32_t, std::string_view) override {}
    void LogPackUnlocked(std::string_view) override {}
};

}  // namespace glyphora::fuzz
