#pragma once

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "data/ports/RemoteConfigReader.h"
#include "engine/EngineTestSupport.h"
#include "engine/time/ManualClock.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glyphora::test {

/// Every analytics call as one line of text, in call order.
class RecordingAnalytics final : public PlayerDataAnalytics {
public:
    void SetUserProperty(std::string_view name, std::string_view value) override {
        calls.push_back("property " + std::string(name) + "=" + std::string(value));
    }
    void LogSpentCoinsOnLetterBonus(int32_t coins) override {
        calls.push_back("spent on letters " + std::to_string(coins));
    }
    void LogSpentCoinsOnWordBonus(int32_t coins) override {
        calls.push_back("spent on words " + std::to_string(coins));
    }
    // Written as name, change, new quantity and purpose; a change of -5 that leaves 20 ends in "
    // -5 -> 20 for " and the purpose.
    void LogResourceChange(ResourceItem resource, int32_t change, int32_t newQuantity,
                           std::string_view purpose) override {
        calls.push_back("resource " + ResourceItemName(resource) + " " + std::to_string(change) + " -> " +
                        std::to_string(newQuantity) + " for " + std::string(purpose));
    }
    void LogPackUnlocked(std::string_view packId) override {
        calls.push_back("unlocked " + std::string(packId));
    }

    std::vector<std::string> calls;
};

// Keeps exceptions and plain log lines apart, so a test can count reported errors without the
// lines around them. The text is copied, because a string_view may not outlive the call.
class RecordingCrashReporter final : public CrashReporter {
public:
    void LogException(std::string_view message) override { messages.emplace_back(message); }
    void Log(std::string_view message) override { logLines.emplace_back(message); }

    std::vector<std::string> messages;
    std::vector<std::string> logLines;
};

/// Remote values set by the test; reading a key the test did not set is a test failure.
class FixedRemoteConfig final : public RemoteConfigReader {
public:
    int32_t GetInt(std::string_view key) const override {
        // The map is keyed by std::string and has no lookup by string_view, hence the temporary
        // string.
        const auto found = ints.find(std::string(key));
        if (found == ints.end()) {
            // Marks the test as failed without stopping it, so a value still has to be returned
            // for the calling code to go on.
            ADD_FAILURE() << "unexpected remote int " << key;
            return 0;
        }
        return found->second;
    }
    float GetFloat(std::string_view key) const override {
        const auto found = floats.find(std::string(key));
        if (found == floats.end()) {
            ADD_FAILURE() << "unexpected remote float " << key;
            return 0.0f;
        }
        return found->second;
    }
    std::string GetString(std::string_view key) const override {
        const auto found = strings.find(std::string(key));
        if (found == strings.end()) {
            ADD_FAILURE() << "unexpected remote string " << key;
            return {};
        }
        return found->second;
    }

    std::map<std::string, std::string> strings;
    // Defaults that hold unless a test overwrites them. The strings map starts empty, so a test
    // has to set a string key before the code under test reads it.
    std::map<std::string, int32_t> ints{
        {"letter_bonus_price", 100}, {"word_bonus_price", 150}, {"rate_motivation_coins_number", 30}};
    std::map<std::string, float> floats{{"start_music_volume", 0.25f}};
};

/// A player on an empty in-memory store, a manual clock (offset +3 h, 2024-05-10 12:00 local) and
/// recorders for everything the player data reports. The holders are configured anew for each test.
class PlayerDataTest : public ::testing::Test {
protected:
    static constexpr const char* APP_VERSION = "1.6.2";

    PlayerDataTest() {
        clock.SetLocalOffset(std::chrono::hours{3});
        // With the offset of +3 h, 12:00 local is 09:00 UTC.
        SetLocal(2024, 5, 10, 12, 0);
        // The members are initialized before this body, so the holders receive finished objects.
        DataManager::Configure({*store, clock, remote, analytics, crashes, APP_VERSION});
        PacksDataManager::Configure(*store, analytics);
    }

    void SetLocal(int year, unsigned month, unsigned day, int hour, int minute) {
        using namespace std::chrono;
        // The type has to be written as std::chrono::year, since the parameter of the same name
        // hides it. The time is read as wall-clock time at the clock's offset.
        clock.SetLocalNow(local_days(std::chrono::year{year} / month / day) + hours{hour} + minutes{minute});
    }
    void SetUtc(int year, unsigned month, unsigned day, int hour, int minute) {
        using namespace std::chrono;
        // sys_days makes the date a UTC one, so the clock's offset plays no part in the moment
        // that is set.
        clock.SetUtcNow(sys_days(std::chrono::year{year} / month / day) + hours{hour} + minutes{minute});
    }

    LogCapture log;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    ManualClock clock;
    FixedRemoteConfig remote;
    RecordingAnalytics analytics;
    RecordingCrashReporter crashes;
};

}  // namespace glyphora::test
