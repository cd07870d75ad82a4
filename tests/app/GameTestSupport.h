#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/loading/LoadingScene.h"
#include "config/DependencyCheck.h"
#include "data/player/PlayerDataKeys.h"
#include "engine/EngineTestSupport.h"
#include "engine/node/Node.h"
#include "engine/time/ManualClock.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/store/PreferenceStore.h"

namespace glyphora::test {

/// A check that never answers: the services stay unready for the whole test.
class SilentDependencyCheck final : public DependencyCheck {
public:
    void CheckAndFixDependenciesAsync(Completion) override {}
};

/// The whole game on a manual clock of 1/60 s a frame, headless, in a fresh data folder, with the
/// analytics and the crash reporter on recorders. The device measurement is stored beforehand (it
/// would block for a real second).
class GameTest : public ::testing::Test {
protected:
    static constexpr int MAX_FRAMES = 60 * 30;

    GameTest() {
        // One folder per test (parameterised names hold a '/'), so parallel runs never share files.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dataDir = std::filesystem::temp_directory_path() / ("glyphora-app-test-" + name);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        options.dataDir = dataDir;
        options.headless = true;
        options.language = "en";
        SeedStore(
            [](PreferenceStore& store) { store.SetString(PlayerDataKeys::PERFORMANCE_INDEX, "900000"); });
    }
    ~GameTest() override {
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    /// Writes into the player's store before the game opens it.
    void SeedStore(const std::function<void(PreferenceStore&)>& write) const {
        const auto store = PreferenceStore::OpenFile(dataDir / "preferences.sqlite");
        write(*store);
    }

    /// A remote-configuration source with these members.
    std::string RemoteSource(const std::string& json) const {
        const std::filesystem::path file = dataDir / "remote.json";
        std::ofstream(file) << json;
        return "file://" + file.string();
    }

    void Start() {
        GameOverrides overrides;
        overrides.clock = &clock;
        overrides.dependencyCheck = std::move(dependencyCheck);
        overrides.remoteConfigSource = remoteSource;
        overrides.assetsRoot = assetsRoot;
        AnalyticsBackends backends;
        auto primaryRecorder = std::make_unique<RecordingPrimaryAnalytics>();
        auto secondaryRecorder = std::make_unique<RecordingSecondaryAnalytics>();
        auto crashRecorder = std::make_unique<RecordingCrashReporter>();
        primary = primaryRecorder.get();
        secondary = secondaryRecorder.get();
        crashes = crashRecorder.get();
        backends.primary = std::move(primaryRecorder);
        backends.secondary = std::move(secondaryRecorder);
        backends.engine = std::make_unique<RecordingEngineAnalytics>();
        backends.attribution = std::make_unique<RecordingAttribution>();
        backends.crashReporter = std::move(crashRecorder);
        overrides.analytics = std::move(backends);
        overrides.opener = std::make_unique<RecordingAddressOpener>();
        game = std::make_unique<Game>(options, std::move(overrides));
    }

    LoadingScene* Loading() const {
        Node* node = game->GetWorld().Find(LoadingScene::SCENE_NAME);
        return node != nullptr ? node->GetBehaviour<LoadingScene>() : nullptr;
    }

    /// One frame; every progress report of a loading scene is remembered with its game time.
    void Frame() {
        game->RunFrame();
        LoadingScene* loading = Loading();
        if (loading != nullptr && loading != watched) {
            watched = loading;
            progressReports = loading->progressReported.Subscribe(
                [this](int32_t percent) { steps.emplace_back(percent, clock.GameTime()); });
        }
    }
    /// Runs frames until `done` holds; false when it never did within MAX_FRAMES.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < MAX_FRAMES; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    bool RunUntilMainShown() {
        return RunUntil([this] { return game->IsFullyShown("Main"); });
    }
    std::vector<int> StepValues() const {
        std::vector<int> values;
        for (const auto& step : steps) {
            values.push_back(step.first);
        }
        return values;
    }
    /// The game time at which `percent` was first seen; -1 when never.
    double TimeOf(int percent) const {
        for (const auto& step : steps) {
            if (step.first == percent) {
                return step.second;
            }
        }
        return -1.0;
    }
    int CountLog(std::string_view text) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const auto& line) { return line.second == text; }));
    }

    LogCapture log;
    std::filesystem::path dataDir;
    GameOptions options;
    ManualClock clock;
    std::unique_ptr<DependencyCheck> dependencyCheck;
    std::optional<std::string> remoteSource;
    std::optional<std::filesystem::path> assetsRoot;
    RecordingPrimaryAnalytics* primary = nullptr;
    RecordingSecondaryAnalytics* secondary = nullptr;
    RecordingCrashReporter* crashes = nullptr;
    std::unique_ptr<Game> game;
    std::vector<std::pair<int, double>> steps;
    const LoadingScene* watched = nullptr;
    Subscription progressReports;
};

}  // namespace glyphora::test
