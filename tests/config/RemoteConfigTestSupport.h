#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "config/RemoteConfigAnalytics.h"
#include "engine/files/AssetsRoot.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/time/ManualClock.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTestSupport.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora::test {

/// Writes every A/B report into a journal: "ab <key> value=<v> str=<s> float=<f> int=<i>" (the float
/// with six decimals).
class JournalAnalytics final : public RemoteConfigAnalytics {
public:
    explicit JournalAnalytics(std::vector<std::string>& journal) : journal(journal) {}

    void LogUndedAB(std::string_view key, std::string_view value, std::string_view cachedString,
                    float cachedFloat, int32_t cachedInt) override {
        std::string line = "ab ";
        line.append(key).append(" value=").append(value).append(" str=").append(cachedString);
        line.append(" float=")
            .append(std::to_string(cachedFloat))
            .append(" int=")
            .append(std::to_string(cachedInt));
        journal.push_back(line);
    }

private:
    std::vector<std::string>& journal;
};

/// RCManager on a real RemoteConfigService whose source is a file in a fresh temporary folder (or any
/// address a test gives), an in-memory store, a manual clock at 2024-05-10 12:00:00 UTC (local offset
/// +3 h) and recorders. The engine log, the dependent managers and the A/B reports all write into one
/// journal, so a test sees their order. The settings asset is the shipped one.
class RemoteConfigTest : public ::testing::Test {
protected:
    static constexpr auto START =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 10} + std::chrono::hours{12};

    RemoteConfigTest() {
        clock.SetUtcNow(START);
        clock.SetLocalOffset(std::chrono::hours{3});
        KVSettings::UsePackageReader(PackageReader(*FindAssetsRoot()));
        Log::SetSink(
            [this](LogLevel, std::string_view line) { journal.push_back("log " + std::string(line)); });
        UseSource(FileSource("{}"));
    }
    ~RemoteConfigTest() override { Log::SetSink({}); }

    /// A new process on the same store: a new service on `source`, RCManager configured anew.
    void UseSource(std::string source, std::chrono::seconds minimumInterval = std::chrono::seconds(0)) {
        RemoteConfigSettings settings;
        settings.source = std::move(source);
        settings.minimumFetchInterval = minimumInterval;
        service =
            std::make_unique<RemoteConfigService>(settings, http, *store, [this] { return clock.UtcNow(); });
        RCManager::Configure({*service,
                              *store,
                              clock,
                              crashes,
                              analytics,
                              {[this] {
                                   journal.push_back(
                                       "ads init, fetched=" + std::to_string(RCManager::IsFetched()) +
                                       " lm=" + RCManager::GetString("level_manager_id"));
                               },
                               [this] { journal.push_back("custom ads init"); }}});
    }

    /// "file://" + a file in the folder holding `body` (a new file each call).
    std::string FileSource(std::string_view body) {
        const auto file = folder.Path() / ("config" + std::to_string(++files) + ".json");
        testing::WriteBytes(file, body);
        return "file://" + file.string();
    }

    /// Runs RCManager's fetch cycle on a manager of the holder node and waits for the fetch to end.
    void InitializeAndFetch() {
        manager.Initialize(DependencyStatus::Available);
        FinishFetch();
    }
    void FinishFetch() {
        ASSERT_TRUE(testing::PollUntil(
            [this] {
                http.Poll();
                service->Poll();
            },
            [this] { return service->Info().lastFetchStatus != LastFetchStatus::Pending; }));
    }

    /// The live value of a key as the server would send it: a fetch of `body`, activated.
    void ServeAndFetch(std::string_view body) {
        UseSource(FileSource(body));
        InitializeAndFetch();
    }

    std::vector<std::string> journal;
    testing::TemporaryFolder folder;
    int files = 0;
    ManualClock clock;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    HttpClient http;
    std::unique_ptr<RemoteConfigService> service;
    RecordingCrashReporter crashes;
    JournalAnalytics analytics{journal};
    World world{clock};
    RCManager& manager = world.CreateNode("FirebaseManagers").AddBehaviour<RCManager>();
};

}  // namespace glyphora::test
