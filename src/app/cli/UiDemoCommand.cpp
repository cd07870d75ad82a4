#include "app/cli/CliCommand.h"
#include "config/DependencyStatus.h"
#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "config/RemoteConfigAnalytics.h"
#include "core/model/LevelState.h"
#include "core/words/WordFiles.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "data/ports/RemoteConfigReader.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/files/AssetsRoot.h"
#include "engine/files/PackageReader.h"
#include "engine/input/InputFrame.h"
#include "engine/localization/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/render/ColorMath.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/style/Style.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/views/PopupManager.h"
#include "engine/views/ScreenTracker.h"
#include "engine/views/ViewRegistry.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CellSpriteArt.h"
#include "game/board/CellTemplates.h"
#include "game/board/CurrentWordGridMessage.h"
#include "game/board/GridMessage.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTemplates.h"
#include "game/daily/DailyGameTimer.h"
#include "game/daily/DailyGameView.h"
#include "game/daily/GamesSignInDialog.h"
#include "game/daily/LeaderboardDialog.h"
#include "game/daily/SocialManager.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameScreenTemplates.h"
#include "game/screen/PauseDialog.h"
#include "game/screen/ResultGameDialog.h"
#include "platform/analytics/CrashReporterBackend.h"
#include "platform/games/LocalGamesService.h"
#include "platform/http/HttpClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"
#include "services/audio/AudioMixerHelper.h"
#include "services/audio/GameSounds.h"
#include "services/audio/PlayerVolumeSettings.h"
#include "ui/base/DialogHost.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/CompletePackDialog.h"
#include "ui/main/MainDialog.h"
#include "ui/main/MainScreenTemplates.h"
#include "ui/main/ResetPackProgressConfirmDialog.h"
#include "ui/main/SimpleSecretDialog.h"
#include "ui/popups/ConfirmDialog.h"
#include "ui/popups/DialogTemplates.h"
#include "ui/popups/GDPRDialog.h"
#include "ui/popups/LanguageSettingsDialog.h"
#include "ui/popups/MessageDialog.h"
#include "ui/popups/PopupLayout.h"
#include "ui/popups/RateDialog.h"
#include "ui/popups/SettingsDialog.h"
#include "ui/rewards/RewardView.h"
#include "ui/rewards/RewardedVideoAds.h"
#include "ui/rewards/ShopDialog.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace glyphora::cli {
namespace {

// The player data on an in-memory store, with nothing behind it: enough for the popups' reads.
class NoRemoteConfig final : public RemoteConfigReader {
public:
    int32_t GetInt(std::string_view) const override { return 0; }
    float GetFloat(std::string_view) const override { return 0.0f; }
    std::string GetString(std::string_view) const override { return {}; }
};
class NoPlayerAnalytics final : public PlayerDataAnalytics {
public:
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogSpentCoinsOnLetterBonus(int32_t) override {}
    void LogSpentCoinsOnWordBonus(int32_t) override {}
    void LogResourceChange(ResourceItem, int32_t, int32_t, std::string_view) override {}
    void LogPackUnlocked(std::string_view) override {}
};
class NoCrashReporter final : public CrashReporter {
public:
    void LogException(std::string_view) override {}
    void Log(std::string_view) override {}
};

constexpr const char* DEMO_PACK = "demo";

// A 5 × 5 level of seven snaking words, saved with three of them found, a hinted letter and an extra
// word, as a player would leave it: the game screen opens it as the level in progress.
void SaveDemoLevel() {
    const auto word = [](std::u16string text, std::initializer_list<std::pair<int, int>> cells) {
        std::vector<LetterPosition> positions;
        for (const auto& [x, y] : cells) {
            positions.emplace_back(x, y);
        }
        return LevelWord(std::move(text), positions);
    };
    std::vector<LevelWord> words{word(u"are", {{0, 0}, {0, 1}, {0, 2}}),
                                 word(u"dog", {{0, 3}, {0, 4}, {1, 4}}),
                                 word(u"sun", {{1, 0}, {1, 1}, {1, 2}}),
                                 word(u"pen", {{1, 3}, {2, 3}, {2, 4}}),
                                 word(u"trees", {{2, 0}, {2, 1}, {2, 2}, {3, 2}, {4, 2}}),
                                 word(u"lamp", {{3, 0}, {3, 1}, {4, 1}, {4, 0}}),
                                 word(u"bird", {{3, 3}, {3, 4}, {4, 4}, {4, 3}})};
    const LevelData level(5, std::move(words), u"bird", nullptr);
    const std::vector<std::u16string> extras{u"ten"};
    DataManager::SaveLevelState(
        DEMO_PACK, LevelState(level, {u"dog", u"trees", u"are"}, {LetterPosition(3, 0)}, extras));
}

class NoCrashBackend final : public CrashReporterBackend {
public:
    void RecordException(const ExceptionReport&) override {}
    void Log(std::string_view) override {}
    void SetUserId(std::string_view) override {}
    void SetCustomKey(std::string_view, std::string_view) override {}
};
class NoRemoteConfigAnalytics final : public RemoteConfigAnalytics {
public:
    void LogUndedAB(std::string_view, std::string_view, std::string_view, float, int32_t) override {}
};

// The demo's ad stand-in: a rewarded video is always ready and never shown, so the screens that offer
// one can be looked at without an ad network.
class ReadyVideoAds final : public RewardedVideoAds {
public:
    bool IsInitialized() const override { return true; }
    bool CanShowRewardedVideo(std::string_view) const override { return true; }
    void ShowRewardedVideoIfLoaded(std::string_view) override {}
};

// A local games service on an in-memory store with a signed-in player and a few times of today.
struct DemoGames {
    DemoGames(const Clock& clock, const std::string& leaderboardId)
        : store(LeaderboardStore::OpenInMemory()),
          boards(*store),
          service(
              std::move(store), [&clock] { return clock.UtcNow(); }, "Ann") {
        service.SetSignInPrompt([](std::function<void(bool)> answer) { answer(true); });
        service.SignInInteractively([](bool) {});
        const int64_t today = LeaderboardStore::DayOf(clock.UtcNow());
        const std::pair<const char*, int64_t> times[] = {
            {"Mia", 51'200},   {"Leo", 64'900},  {"Noor", 70'300}, {"Ivan", 79'800},
            {"Sofia", 97'100}, {"Ben", 121'400}, {"Yuki", 143'000}};
        for (const auto& [name, millis] : times) {
            boards.SetPlayerName(name, name);
            boards.Report(leaderboardId, today, name, millis);
        }
    }

    std::unique_ptr<LeaderboardStore> store;
    LeaderboardStore& boards;
    LocalGamesService service;
};

// Builds the named panel on a plain screen: the daily panel with a rank, the game screen's daily clock
// or the timed reward button. False for an unknown name.
bool ShowPanel(const std::string& name, Node& screen) {
    if (name == "daily") {
        DailyGameView::Build(PinnedNode(screen, "DailyPanel", {0.5f, 0.5f}, {}, {}));
        DailyGameManager::Instance()->OnDailyGameOver(83'400);
        return true;
    }
    if (name == "clock") {
        DailyGameTimer::Build(PinnedNode(screen, "Clock", {0.5f, 0}, {0, 40}, {})).ShowAndStart();
        return true;
    }
    if (name == "reward") {
        RewardView::Build(PinnedNode(screen, "RewardView", {0.5f, 0.5f}, {}, {}), "reward_button")
            .ShowDelayed(0, 45, 0, 80);
        return true;
    }
    return false;
}

// Shows the named popup with sample texts where its caller would give them; false for an unknown name.
bool ShowPopup(const std::string& name) {
    if (name == ConfirmDialog::POPUP_NAME) {
        return ConfirmDialog::Show(Translate("Titles/Reset pack"), Translate("Messages/Reset pack"), {}) !=
               nullptr;
    }
    if (name == MessageDialog::POPUP_NAME) {
        return MessageDialog::Show(Translate("Titles/Rate"), Translate("Messages/Rate")) != nullptr;
    }
    if (name == GDPRDialog::POPUP_NAME) {
        return GDPRDialog::Show("", "", {}) != nullptr;
    }
    if (name == SettingsDialog::POPUP_NAME) {
        return SettingsDialog::Show() != nullptr;
    }
    if (name == LanguageSettingsDialog::POPUP_NAME) {
        return LanguageSettingsDialog::Show() != nullptr;
    }
    if (name == CompletePackDialog::POPUP_NAME) {
        const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
        return !packs.empty() && CompletePackDialog::Show(packs.front().Id) != nullptr;
    }
    if (name == ResetPackProgressConfirmDialog::POPUP_NAME) {
        return ResetPackProgressConfirmDialog::Show({}, {}) != nullptr;
    }
    if (name == SimpleSecretDialog::POPUP_NAME) {
        const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
        return !packs.empty() &&
               SimpleSecretDialog::Show(packs.front().Title, packs.front().Description) != nullptr;
    }
    if (name == EndGameDialog::POPUP_NAME) {
        return EndGameDialog::Show(DEMO_PACK, u"otter") != nullptr;
    }
    if (name == ResultGameDialog::POPUP_NAME) {
        return ResultGameDialog::Show(ResultGameDialog::State::Lose, DEMO_PACK, "", "") != nullptr;
    }
    if (name == PauseDialog::POPUP_NAME) {
        return PauseDialog::Show(Translate("Pause dialog title"), Translate("Pause dialog message")) !=
               nullptr;
    }
    if (name == CompleteDailyGameDialog::POPUP_NAME) {
        return CompleteDailyGameDialog::Show(83.4f) != nullptr;
    }
    if (name == LeaderboardDialog::POPUP_NAME) {
        DailyGameManager::Instance()->OnDailyGameOver(83'400);
        return LeaderboardDialog::Show() != nullptr;
    }
    if (name == GamesSignInDialog::POPUP_NAME) {
        bool shown = true;
        GamesSignInDialog::Ask([&shown](bool) { shown = false; });
        return shown;
    }
    if (name == ShopDialog::POPUP_NAME) {
        return ShopDialog::Show() != nullptr;
    }
    if (name == RateDialog::POPUP_NAME) {
        DataManager::SetNeedShowRateDialog(true);
        return RateDialog::ShowIfNeed() != nullptr;
    }
    return false;
}

// Frames drawn before the screenshot: the popup's showing (0.25 s) is over and the screen has settled;
// with the game screen, also its board has been laid out (0.6 s) and its cells have appeared.
constexpr uint64_t SCREENSHOT_FRAME = 24;
// With the main screen behind: its showing, then a popup's showing and its content's animation.
constexpr uint64_t MAIN_SCREENSHOT_FRAME = 48;

// The catalogue of the current language, the first `completed` packs finished and the next one half
// played, so the list shows every state of a tile. The player data is the demo's in-memory store.
void LoadDemoCatalogue(const std::filesystem::path& assets, PreferenceStore& store,
                       PlayerDataAnalytics& analytics, int completed) {
    PacksDataManager::Configure(store, analytics);
    const std::string language = Localization::Instance()->CurrentLanguageCode();
    const std::optional<std::string> catalogue = WordFiles::ReadScrambled(assets / language / "packs.json");
    if (!catalogue) {
        throw std::runtime_error("cannot read the pack catalogue of " + language);
    }
    PacksDataManager::LoadCatalogue(language, *catalogue);
    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
    for (int k = 0; k < completed && k < static_cast<int>(packs.size()); ++k) {
        PacksDataManager::SetPackProgress(packs[static_cast<size_t>(k)].Id,
                                          packs[static_cast<size_t>(k)].LevelsAmount, true);
    }
    if (completed < static_cast<int>(packs.size())) {
        const PackData& next = packs[static_cast<size_t>(completed)];
        PacksDataManager::SetPackProgress(next.Id, next.LevelsAmount / 2, true);
    }
}
constexpr uint64_t GAME_SCREENSHOT_FRAME = 150;

}  // namespace

int RunUiDemoCommand(CliArguments& arguments, std::ostream& out) {
    std::optional<std::string> popupName = arguments.TakeOption("--popup");
    const std::optional<std::string> panelName = arguments.TakeOption("--panel");
    const std::optional<std::string> screenshot = arguments.TakeOption("--screenshot");
    const std::optional<std::string> language = arguments.TakeOption("--lang");
    const std::optional<std::string> screenName = arguments.TakeOption("--screen");
    const std::optional<std::string> completedText = arguments.TakeOption("--completed");
    const std::optional<std::string> scrollText = arguments.TakeOption("--scroll");
    const bool game = arguments.TakeFlag("--game");
    if (!arguments.Positionals().empty() || (!popupName && !screenName && !game && !panelName)) {
        throw CliError("expected --popup NAME, --screen main, --game or --panel daily|clock|reward");
    }
    if (screenName && *screenName != "main") {
        throw CliError("unknown screen " + *screenName);
    }
    const bool mainScreen = screenName.has_value();
    const int completed = completedText ? std::stoi(*completedText) : 2;
    const std::filesystem::path assets = FindAssetsRoot().value_or(std::filesystem::path());
    if (assets.empty()) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }

    const auto store = PreferenceStore::OpenInMemory();
    Localization::Install(std::make_unique<Localization>(*store, ReadFromAssetsFolder(assets), "en"));
    if (language) {
        Localization::Instance()->SetCurrentLanguage(*language);
    }
    SystemClock clock;
    const NoRemoteConfig remoteConfig;
    NoPlayerAnalytics analytics;
    NoCrashReporter crashes;
    DataManager::Configure({*store, clock, remoteConfig, analytics, crashes, "1.6.0"});
    // Remote values at their defaults (the shop's coin amounts), without a fetch.
    KVSettings::UsePackageReader(PackageReader(assets));
    HttpClient http;
    RemoteConfigSettings remoteSettings;
    remoteSettings.source = "file://" + (assets / KVSettings::BUNDLED_REMOTE_CONFIG).string();
    RemoteConfigService remoteService(remoteSettings, http, *store, [&clock] { return clock.UtcNow(); });
    NoCrashBackend crashBackend;
    NoRemoteConfigAnalytics remoteAnalytics;
    RCManager::Configure({remoteService, *store, clock, crashBackend, remoteAnalytics, {}});
    SilentAudioDevice device;
    AudioMixer mixer(device, GameSounds::MixerGroups());
    PlayerVolumeSettings volumes;
    AudioMixerHelper::Install(mixer, volumes);
    if (game) {
        PacksDataManager::Configure(*store, analytics);
        PacksDataManager::LoadCatalogue(
            "en", R"({"packs": [{"id": "demo", "levelsamount": 12, "words": "bird,otter"}]})");
        PacksDataManager::SetPackProgress(DEMO_PACK, 4, true);
    } else {
        LoadDemoCatalogue(assets, *store, analytics, completed);
    }
    DataManager::SetCoins(1250);

    SdlContext context(true);
    SdlWindow window(WindowOptions{});
    SdlRenderer renderer(window.Renderer(), assets);
    const StyleSheet style;
    Engine engine(clock);
    World& world = engine.GetWorld();
    SdlInput input;
    InputFrame frame;
    SdlInput::Mapping mapping;
    mapping.layout.Update(window.PixelSize());
    mapping.pixelRatio = window.PixelRatio();
    PointerDispatcher dispatcher(engine, frame);
    world.SetCanvasRect(mapping.layout.CanvasRect());

    // A plain screen behind the popup: the game's background colour with a faint lower band.
    Node& screen = world.CreateNode("Screen");
    screen.AddBehaviour<Canvas>();
    Node& band = world.CreateNode("Band", &screen);
    band.Transform().Stretch();
    band.Transform().anchorMin = {0, 0.55f};
    Image& bandImage = band.AddBehaviour<Image>();
    bandImage.color = style.palette.backgroundDeep;
    bandImage.raycastTarget = false;

    ScreenTracker screens;
    ViewRegistry views(screens);
    AnimationSystem animations(engine);
    RegisterDialogTemplates(world.Templates());
    RegisterMainScreenTemplates(world.Templates());
    RegisterGameScreenTemplates(world.Templates());
    PopupManager& popups = PopupManager::CreateLayer(world, engine.Application(), screens);
    popups.GetNode().AddBehaviour<Canvas>();
    popups.Database().LoadFrom(PackageReader(assets));
    Node& blockerNode = world.CreateNode("TouchBlocker");
    blockerNode.Transform().Stretch();
    blockerNode.SetDrawLayer(TouchBlocker::DRAW_LAYER);
    blockerNode.AddBehaviour<TouchBlocker>();
    DialogHost::Install(popups, &views);
    RegisterDailyGameTemplates(world.Templates());
    ReadyVideoAds ads;
    RewardedVideoAds::Install(&ads);
    const KVSettings* settings = KVSettings::Instance();
    const std::string leaderboardId =
        settings != nullptr ? settings->dailyLeaderboardId : "GlyphoraDaily00001";
    DemoGames games(clock, leaderboardId);
    SocialManager::Configure(games.service, leaderboardId);
    world.CreateNode("DailyGameManager").AddBehaviour<DailyGameManager>();
    // Registers the defaults; the fetch is never polled, so they stay the values.
    world.CreateNode("FirebaseManagers").AddBehaviour<RCManager>().Initialize(DependencyStatus::Available);
    const CellSprites sprites = CellSprites::Register(renderer);
    const GameGrid::Services boardServices{dispatcher, engine.Application(), &views, nullptr};
    if (mainScreen) {
        MainDialog::Build(screen, views, engine.Application());
        MainDialog::Show(false);
        if (scrollText) {
            // 0 is the top of the list, 1 its bottom.
            MainDialog::Instance()->scrollRect->SetNormalizedPosition(1.0f - std::stof(*scrollText));
        }
    }
    if (game) {
        CellTemplates::Register(world.Templates(), sprites, style);
        BoardTemplates::Register(world.Templates());
        Node& gameNode = world.CreateNode("Game", &screen);
        GameDialog::Build(gameNode, views, &boardServices);
        Node& messages = world.CreateNode("GridMessages", &screen);
        messages.Transform().Stretch();
        messages.SetDrawLayer(PopupManager::DRAW_LAYER - 1);
        GridMessage::Create(views, messages, nullptr);
        CurrentWordGridMessage::Create(views, messages);
        SaveDemoLevel();
        GameDialog::Show(DEMO_PACK, true);
    }
    if (panelName && !ShowPanel(*panelName, screen)) {
        throw CliError("unknown panel " + *panelName);
    }
    if (popupName && !ShowPopup(*popupName)) {
        throw CliError("unknown popup " + *popupName);
    }
    const uint64_t screenshotFrame =
        game ? GAME_SCREENSHOT_FRAME : (mainScreen ? MAIN_SCREENSHOT_FRAME : SCREENSHOT_FRAME);

    bool quit = false;
    bool saved = false;
    const Subscription inputStep = engine.AddHook(FrameHook::Input, [&] {
        frame.BeginFrame();
        input.Poll(mapping, frame);
        for (const InputEvent& event : frame.Events()) {
            quit = quit || event.type == InputEventType::Quit;
            if (event.type == InputEventType::Back) {
                engine.Application().NotifyBackKey();
            }
            if (event.type == InputEventType::Resize) {
                mapping.layout.Update(window.PixelSize());
                mapping.pixelRatio = window.PixelRatio();
                world.SetCanvasRect(mapping.layout.CanvasRect());
            }
        }
    });
    const Subscription drawStep = engine.AddHook(FrameHook::Draw, [&] {
        renderer.BeginFrame(mapping.layout, style.palette.background);
        DrawCanvases(world, renderer);
        if (screenshot && clock.FrameCount() >= screenshotFrame) {
            saved = renderer.SaveScreenshot(*screenshot);
            quit = true;
        }
        renderer.EndFrame();
    });
    // Without a screenshot a popup's demo ends when the popup has closed; the main screen's when the
    // window closes, and so does the game screen's.
    Subscription closed;
    if (popupName && !mainScreen && !game) {
        closed = popups.Get(*popupName)->finishedHiding.Subscribe([&] { quit = !screenshot; });
    }
    while (!quit) {
        engine.RunFrame();
    }
    DialogHost::Reset();
    SocialManager::Reset();
    RewardedVideoAds::Install(nullptr);
    AudioMixerHelper::Reset();
    Localization::Reset();

    nlohmann::json report = nlohmann::json::object();
    if (popupName) {
        report["popup"] = *popupName;
    }
    if (mainScreen) {
        report["screen"] = "main";
    }
    if (game) {
        report["screen"] = "game";
    }
    if (panelName) {
        report["panel"] = *panelName;
    }
    if (screenshot) {
        report["screenshot"] = *screenshot;
        report["saved"] = saved;
    }
    out << report.dump() << "\n";
    return screenshot && !saved ? 1 : 0;
}

}  // namespace glyphora::cli
