/*
 * Composes levels outside the game and prints them as JSON, and runs the level manager's own test.
 * For compose and daily, a CompositionSession configures the process-wide managers, loads the
 * language's words and packs, and must stay alive until the level is composed, because those
 * managers work with objects it owns. PrintLevel then writes the level with a readable board. The
 * recommend command needs no session, only a manager and the ports.
 */
#include "app/cli/CliCommand.h"
#include "app/cli/CliLanguageData.h"
#include "app/cli/StoreCopy.h"
#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "config/RCManagerReader.h"
#include "config/RemoteConfigAnalytics.h"
#include "core/generation/composition/LevelComposer.h"
#include "core/generation/composition/LevelCompositionError.h"
#include "core/generation/levels/LevelManagerAIv1.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "core/model/LevelJson.h"
#include "core/words/WordFiles.h"
#include "core/words/WordsDataManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/SilentPorts.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/files/PackageReader.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/text/Utf.h"
#include "engine/time/SystemClock.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "platform/http/HttpClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphora::cli {
namespace {

constexpr std::string_view APPLICATION_VERSION = "1.6.0";

// A developer tool sends nothing anywhere; crash reports are shown on standard error instead.
class ToolPorts final : public SilentPorts, public CrashReporterBackend, public RemoteConfigAnalytics {
public:
    void LogException(std::string_view message) override { std::cerr << "crash report: " << message << "\n"; }
    void Log(std::string_view message) override { std::cerr << "crash log: " << message << "\n"; }
    // Only the report's message is shown; its other contents are dropped.
    void RecordException(const ExceptionReport& report) override { LogException(report.message); }
    void SetUserId(std::string_view) override {}
    void SetCustomKey(std::string_view, std::string_view) override {}
    void LogUndedAB(std::string_view, std::string_view, std::string_view, float, int32_t) override {}
};

// The remote defaults, with the manager id replaced when --manager names one.
class ToolRemoteConfig final : public RemoteConfigReader {
public:
    explicit ToolRemoteConfig(std::optional<std::string> managerId) : managerId(std::move(managerId)) {}

    int32_t GetInt(std::string_view key) const override { return defaults.GetInt(key); }
    float GetFloat(std::string_view key) const override { return defaults.GetFloat(key); }
    std::string GetString(std::string_view key) const override {
        // Just this one key is replaced. Other texts, and numbers under whatever key, still come
        // from the defaults.
        if (managerId && key == LevelComposer::LEVEL_MANAGER_ID_KEY) {
            return *managerId;
        }
        return defaults.GetString(key);
    }

private:
    RCManagerReader defaults;
    std::optional<std::string> managerId;
};

// Everything composition reads, set up the way the game's start-up does, over the remote defaults.
class CompositionSession {
public:
    // The order matters: the package reader is set before the settings are looked up, RCManager is
    // configured before it is initialized, and the packs manager is configured before its
    // catalogue is loaded. The assets root is the first member, so a missing folder fails before
    // the store is opened.
    CompositionSession(const std::string& language, const std::optional<std::string>& dataDir,
                       std::optional<std::string> managerId)
        : root(AssetsRootOrFail()), storeCopy(dataDir), remote(std::move(managerId)) {
        PreferenceStore& store = storeCopy.Store();
        KVSettings::UsePackageReader(PackageReader(root));
        const KVSettings* found = KVSettings::InstanceOrLogMissing();
        // Without the settings asset the service starts from empty settings, and composition goes
        // on.
        service = std::make_unique<RemoteConfigService>(
            found != nullptr ? found->RemoteConfigServiceSettings() : RemoteConfigSettings{}, http, store);
        RCManager::Configure({*service, store, clock, ports, ports, {}});
        // Registers the defaults; the fetch it starts is never polled, so the defaults stay active.
        world.CreateNode("FirebaseManagers")
            .AddBehaviour<RCManager>()
            .Initialize(DependencyStatus::Available);

        // The same ports object is passed several times because it implements more than one of the
        // interfaces asked for.
        DataManager::Configure({store, clock, remote, ports, ports, std::string(APPLICATION_VERSION)});
        PacksDataManager::Configure(store, ports);
        PlayedLevelsDataManager::Configure({clock, ports, ports});
        // Hands out a plain pointer to a member of this session; the destructor takes it back.
        LevelManagersConfig::SetRemoteReader(&remote);
        LevelComposer::Configure({store, ports, ports});
        // The language is captured by value, as the callback is kept beyond this constructor and
        // the parameter is only a reference.
        LevelManagerAIv1::SetEnvironment([language] { return language; }, [] { return 0.0F; });

        // Starts from a fresh instance, so the words loaded next are those of this language alone.
        WordsDataManager::ResetInstance();
        if (!WordFiles::LoadLanguage(WordsDataManager::Instance(), root, language)) {
            throw std::runtime_error("cannot read the word files of " + language);
        }
        PacksDataManager::LoadCatalogue(language, ReadCatalogue(root, language));
    }
    // Clears the shared pointer before the reader it points to is destroyed.
    ~CompositionSession() { LevelManagersConfig::SetRemoteReader(nullptr); }
    // A copy would leave the managers pointing at the first session's members, and its destructor
    // would clear the reader while the first is still in use.
    CompositionSession(const CompositionSession&) = delete;
    CompositionSession& operator=(const CompositionSession&) = delete;

    ToolPorts& Ports() { return ports; }

private:
    std::filesystem::path root;
    StoreCopy storeCopy;
    ToolPorts ports;
    ToolRemoteConfig remote;
    SystemClock clock;
    HttpClient http;
    // Built from http and the store, so it is declared after them and destroyed before them.
    std::unique_ptr<RemoteConfigService> service;
    // Last on purpose of order: it is destroyed first, and RCManager in it goes while the service,
    // clock and ports still exist.
    World world{clock};
};

// The level and its letters laid out: one text per board row x, letter y at column y.
int PrintLevel(const LevelData& level, std::ostream& out) {
    const auto dimen = static_cast<size_t>(level.GridDimen());
    // Cells without a letter stay as dots. UTF-16 text gives each letter one element, so column y
    // is simply index y, for Cyrillic too.
    std::vector<std::u16string> grid(dimen, std::u16string(dimen, u'.'));
    for (const LevelWord& word : level.Words()) {
        for (const Letter& letter : word.Letters()) {
            // X picks the text and Y the place in it: a letter at X 1, Y 2 becomes the third
            // character of the second text. Where words cross, the later one writes the cell
            // again. A position off the board makes at() throw instead of writing outside the
            // grid.
            grid.at(static_cast<size_t>(letter.Position().X()))
                .at(static_cast<size_t>(letter.Position().Y())) = letter.Char();
        }
    }
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    for (const std::u16string& row : grid) {
        board.push_back(ToUtf8(row));
    }
    const nlohmann::ordered_json result = {{"levelData", LevelDataToJson(level)},
                                           {"board", std::move(board)}};
    out << result.dump(2) << "\n";
    return 0;
}

// Call it after the last TakeOption: Positionals() itself throws on options still in the list.
void NoPositionals(CliArguments& arguments) {
    if (!arguments.Positionals().empty()) {
        throw CliError("unexpected argument " + arguments.Positionals().front());
    }
}

}  // namespace

int RunComposeCommand(CliArguments& arguments, std::ostream& out) {
    const std::string language = TakeLanguage(arguments);
    const auto packId = arguments.TakeOption("--pack");
    const auto progress = arguments.TakeOption("--progress");
    const auto managerId = arguments.TakeOption("--manager");
    const auto userId = arguments.TakeOption("--user-id");
    const auto dataDir = arguments.TakeOption("--data-dir");
    NoPositionals(arguments);
    if (!packId) {
        throw CliError("--pack is required");
    }
    // Built only after the command line has been checked, so a mistake there is reported without
    // loading words or packs.
    CompositionSession session(language, dataDir, managerId);
    // The pack can be checked only now, since the catalogue is loaded by the session. An unknown
    // id still counts as a usage error, with exit code 2.
    if (PacksDataManager::GetPack(*packId) == nullptr) {
        throw CliError("no pack '" + *packId + "' in the " + language + " catalogue");
    }
    // Progress and user id are set between loading and composing, so that the composer sees them.
    if (progress) {
        PacksDataManager::SetPackProgress(*packId, CliArguments::ParseInt32(*progress, "--progress"), true);
    }
    if (userId) {
        DataManager::SetUserID(*userId);
    }
    try {
        return PrintLevel(LevelComposer::ComposeLevelData(*packId), out);
    } catch (const LevelCompositionError& error) {
        // The composer could not make a level: the reason is printed without the usage line, and
        // the exit code is 1.
        std::cerr << "glyphora-cli compose: " << error.what() << "\n";
        return 1;
    }
}

int RunDailyCommand(CliArguments& arguments, std::ostream& out) {
    const std::string language = TakeLanguage(arguments);
    NoPositionals(arguments);
    // Takes neither a data folder nor a manager id, so the remote defaults decide which manager is
    // used.
    CompositionSession session(language, std::nullopt, std::nullopt);
    try {
        return PrintLevel(LevelComposer::ComposeDailyData(), out);
    } catch (const LevelCompositionError& error) {
        std::cerr << "glyphora-cli daily: " << error.what() << "\n";
        return 1;
    }
}

int RunRecommendCommand(CliArguments& arguments, std::ostream& out) {
    NoPositionals(arguments);
    ToolPorts ports;
    // The callback supplies an empty list, so no stored history enters the test.
    LevelManagerAIv1 manager(ports, [] { return std::vector<int32_t>{}; });
    const std::string text = manager.Test();
    nlohmann::ordered_json recommendations = nlohmann::ordered_json::array();
    // The parsed numbers are for display only; success is decided on the raw text.
    for (const int32_t dimension : DimensionHistory::Parse(text)) {
        recommendations.push_back(dimension);
    }
    const nlohmann::ordered_json result = {
        {"recommendations", std::move(recommendations)},
        {"expected", LevelManagerAIv1::EXPECTED_TEST_RECOMMENDATIONS},
        {"success", text == LevelManagerAIv1::EXPECTED_TEST_RECOMMENDATIONS}};
    out << result.dump(2) << "\n";
    // The exit code repeats the verdict, so a script can rely on it without reading the JSON.
    return text == LevelManagerAIv1::EXPECTED_TEST_RECOMMENDATIONS ? 0 : 1;
}

}  // namespace glyphora::cli
