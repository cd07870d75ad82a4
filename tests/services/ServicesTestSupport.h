/*
 * Sets up the shared ground for service tests: player data and packs configured on the store and
 * clock that RemoteConfigTest supplies, plus an engine ticking on that same clock. Analytics and
 * crash reports go to sinks that drop them, so tests built on this fixture can trigger them
 * freely. The constructor does the wiring, so a derived test can use both data managers from its
 * first line.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "config/RCManagerReader.h"
#include "config/RemoteConfigTestSupport.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "engine/loop/Engine.h"

namespace glyphora::test {

class SilentPlayerDataAnalytics final : public PlayerDataAnalytics {
public:
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogSpentCoinsOnLetterBonus(int32_t) override {}
    void LogSpentCoinsOnWordBonus(int32_t) override {}
    void LogResourceChange(ResourceItem, int32_t, int32_t, std::string_view) override {}
    void LogPackUnlocked(std::string_view) override {}
};

class SilentCrashReporter final : public CrashReporter {
public:
    void LogException(std::string_view) override {}
    void Log(std::string_view) override {}
};

/// Remote configuration as in RemoteConfigTest (fetch with ServeAndFetch), the player data and the packs
/// on its store, and an engine on its manual clock.
class ServicesTest : public RemoteConfigTest {
protected:
    ServicesTest() {
        // Runs in the constructor body, after the members below are built, so remoteReader and the
        // two silent sinks already exist when they are passed on.
        DataManager::Configure({*store, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
        PacksDataManager::Configure(*store, playerAnalytics);
    }

    RCManagerReader remoteReader;
    SilentPlayerDataAnalytics playerAnalytics;
    SilentCrashReporter playerCrashes;
    Engine engine{clock};
};

}  // namespace glyphora::test
