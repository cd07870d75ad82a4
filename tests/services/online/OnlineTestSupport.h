#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/KVSettings.h"
#include "engine/EngineTestSupport.h"
#include "engine/files/AssetsRoot.h"
#include "platform/online/LocalAuthService.h"
#include "platform/online/LocalLinkService.h"
#include "platform/online/LocalPushService.h"
#include "platform/online/SqliteRealtimeDatabase.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "services/online/AuthenticateManager.h"
#include "services/online/DynamicLinksManager.h"
#include "services/online/FCMManager.h"
#include "services/online/FirebaseDBManager.h"
#include "services/online/FirebaseSignInManager.h"
#include "services/online/GoogleSignInManager.h"
#include "services/online/OnlineDiagnostics.h"

namespace glyphora::test {

class RecordingDiagnostics final : public OnlineDiagnostics {
public:
    void LogException(const ExceptionReport& report) override { exceptions.push_back(report); }
    void ConsoleLog(std::string_view message) override { console.emplace_back(message); }

    std::vector<ExceptionReport> exceptions;
    std::vector<std::string> console;
};

/// The online services over the real local backends in a temporary data folder, on an engine with a
/// manual clock; every backend is polled in the frame's input step, as the composition root does. The
/// settings asset switches the realtime database on unless a test writes it again.
class OnlineServicesTest : public EngineTest {
protected:
    OnlineServicesTest() {
        WriteSettings(true);
        AuthenticateManager::Configure(&auth, diagnostics);
        FirebaseDBManager::Configure({*database, diagnostics, clock});
        pollBackends = engine.AddHook(FrameHook::Input, [this] {
            database->Poll();
            push.Poll();
            auth.Poll();
            if (links) {
                links->Poll();
            }
        });
    }
    ~OnlineServicesTest() override {
        AuthenticateManager::ResetForTests();
        FirebaseDBManager::ResetForTests();
        FCMManager::OnMessageProcessed.Clear();
        DynamicLinksManager::OnDynamicLinkProcessed.Clear();
        FirebaseSignInManager::OnProfileLoaded.Clear();
        GoogleSignInManager::OnGoogleLinkChanged.Clear();
        KVSettings::UsePackageReader(PackageReader(FindAssetsRoot().value_or(".")));
    }

    void WriteSettings(bool useRealtimeDatabase) {
        const std::filesystem::path assets = folder.Path() / "assets";
        std::filesystem::create_directories(assets / "settings");
        std::ofstream(assets / "settings" / "Kelvane.json")
            << R"({"useRealtimeDatabase": )" << (useRealtimeDatabase ? "true" : "false") << "}";
        KVSettings::UsePackageReader(PackageReader(assets));
    }

    /// Runs frames that let no time pass until `done` holds (a backend's worker is answering); false
    /// after five real seconds.
    bool PumpUntil(const std::function<bool()>& done) {
        const double delta = clock.FixedDelta();
        clock.SetFixedDelta(0.0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool held = done();
        while (!held && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame();
            held = done();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        clock.SetFixedDelta(delta);
        return held;
    }

    /// The node at `path` as the database holds it now.
    std::optional<nlohmann::json> Read(std::string_view path) {
        bool answered = false;
        std::optional<nlohmann::json> value;
        database->GetValue(path, [&](const DatabaseResult&, const DataSnapshot& snapshot) {
            value = snapshot.value;
            answered = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return answered; }));
        return value;
    }

    /// Signs in to a new anonymous account and lets the state change reach AuthenticateManager.
    std::string SignInAnonymously() {
        auth.SignInAnonymously({});
        engine.RunFrame();
        return auth.CurrentUser()->userId;
    }

    testing::TemporaryFolder folder;
    RecordingDiagnostics diagnostics;
    std::unique_ptr<SqliteRealtimeDatabase> database =
        SqliteRealtimeDatabase::OpenFile(folder.Path() / SqliteRealtimeDatabase::FILE_NAME, {});
    LocalPushService push{folder.Path(), {std::chrono::milliseconds(5)}};
    LocalAuthService auth{folder.Path()};
    std::unique_ptr<LocalLinkService> links;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    Node& holder = world.CreateNode("FirebaseManagers");
    Subscription pollBackends;
};

}  // namespace glyphora::test
