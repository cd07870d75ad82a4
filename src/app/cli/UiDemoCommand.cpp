/*
 * Opens a window on a part of the game's interface filled with sample data, and can save a
 * screenshot after a fixed number of frames. RunUiDemoCommand assembles the application by hand,
 * in order of need: a store in memory and silent ports, the static managers, the window, engine
 * and world, the templates, and finally the screens, panel or popup asked for. The window loop
 * then runs until the demo ends. Afterwards the installed services are reset while the local
 * objects they were given still exist, and a JSON report is printed.
 */
#include "app/cli/CliCommand.h"
#include "app/cli/DemoWindow.h"
#include "app/cli/StandInPorts.h"
#include "app/cli/UiDemoSamples.h"
#include "config/DependencyStatus.h"
#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/files/AssetsRoot.h"
#include "engine/files/PackageReader.h"
#include "engine/localization/Localization.h"
#include "engine/loop/Engine.h"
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
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTemplates.h"
#include "game/daily/SocialManager.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameScreenTemplates.h"
#include "platform/http/HttpClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"
#include "services/audio/AudioMixerHelper.h"
#include "services/audio/GameSounds.h"
#include "services/audio/PlayerVolumeSettings.h"
#include "ui/base/DialogHost.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/MainDialog.h"
#include "ui/main/MainScreenTemplates.h"
#include "ui/popups/DialogTemplates.h"
#include "ui/rewards/RewardedVideoAds.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace glyphora::cli {
namespace {

// Frames drawn before the screenshot: the popup's showing (0.25 s) is over and the screen has settled;
// with the game screen, also its board has been laid out (0.6 s) and its cells have appeared.
constexpr uint64_t SCREENSHOT_FRAME = 24;
// With the main screen behind: its showing, then a popup's showing and its content's animation.
constexpr uint64_t MAIN_SCREENSHOT_FRAME = 48;
// The longest of the three waits: at 60 frames per second, 150 frames last 2.5 s, well beyond the
// 0.6 s the board's layout takes.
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
    // At least one thing to show is required, but they can be combined, such as a popup over the
    // main screen.
    if (!arguments.Positionals().empty() || (!popupName && !screenName && !game && !panelName)) {
        throw CliError("expected --popup NAME, --screen main, --game or --panel daily|clock|reward");
    }
    if (screenName && *screenName != "main") {
        throw CliError("unknown screen " + *screenName);
    }
    const bool mainScreen = screenName.has_value();
    // The count matters for the demo catalogue alone; with --game a different catalogue is loaded
    // and the value goes unused.
    const int completed = completedText ? std::stoi(*completedText) : 2;
    const std::filesystem::path assets = FindAssetsRoot().value_or(std::filesystem::path());
    if (assets.empty()) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }

    // The progress, coins and settings of the demo go to this store, which starts empty on each
    // run, so the player's own file is not involved.
    const auto store = PreferenceStore::OpenInMemory();
    // Has to be installed before the language can be set, because SetCurrentLanguage is reached
    // through Instance().
    Localization::Install(std::make_unique<Localization>(*store, ReadFromAssetsFolder(assets), "en"));
    if (language) {
        Localization::Instance()->SetCurrentLanguage(*language);
    }
    SystemClock clock;
    const NoRemoteConfig remoteConfig;
    SilentPorts analytics;
    DataManager::Configure({*store, clock, remoteConfig, analytics, analytics, "1.6.0"});
    // Remote values at their defaults (the shop's coin amounts), without a fetch.
    KVSettings::UsePackageReader(PackageReader(assets));
    HttpClient http;
    RemoteConfigSettings remoteSettings;
    // The source is the config file that comes with the assets, given as a file URL, and not a
    // server.
    remoteSettings.source = "file://" + (assets / KVSettings::BUNDLED_REMOTE_CONFIG).string();
    RemoteConfigService remoteService(remoteSettings, http, *store, [&clock] { return clock.UtcNow(); });
    NoCrashBackend crashBackend;
    NoRemoteConfigAnalytics remoteAnalytics;
    RCManager::Configure({remoteService, *store, clock, crashBackend, remoteAnalytics, {}});
    // The mixer and its groups are real but end in a silent device, so code that asks for sounds
    // finds a working mixer.
    SilentAudioDevice device;
    AudioMixer mixer(device, GameSounds::MixerGroups());
    PlayerVolumeSettings volumes;
    AudioMixerHelper::Install(mixer, volumes);
    // The game demo brings its own catalogue of one pack with 12 levels and sets the demo pack's
    // progress to 4. The other demos read theirs from the assets, with `completed` deciding how
    // far the player has come.
    if (game) {
        PacksDataManager::Configure(*store, analytics);
        PacksDataManager::LoadCatalogue(
            "en", R"({"packs": [{"id": "demo", "levelsamount": 12, "words": "bird,otter"}]})");
        PacksDataManager::SetPackProgress(DEMO_PACK, 4, true);
    } else {
        LoadDemoCatalogue(assets, *store, analytics, completed);
    }
    DataManager::SetCoins(1250);

    // The window comes before the engine's world is filled, because the pointer dispatcher, the
    // canvas size and the cell sprites below all take something from it.
    DemoWindow demo(assets, {});
    const StyleSheet style;
    Engine engine(clock);
    World& world = engine.GetWorld();
    PointerDispatcher dispatcher(engine, demo.Frame());
    world.SetCanvasRect(demo.Layout().CanvasRect());

    // A plain screen behind the popup: the game's background colour with a faint lower band.
    Node& screen = world.CreateNode("Screen");
    screen.AddBehaviour<Canvas>();
    Node& band = world.CreateNode("Band", &screen);
    band.Transform().Stretch();
    band.Transform().anchorMin = {0, 0.55f};
    Image& bandImage = band.AddBehaviour<Image>();
    bandImage.color = style.palette.backgroundDeep;
    // The band is mere decoration, so it is kept from being a target for pointer hits.
    bandImage.raycastTarget = false;

    ScreenTracker screens;
    ViewRegistry views(screens);
    AnimationSystem animations(engine);
    // The templates are registered ahead of the dialogs, which are built from this world further
    // down.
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
    // This installs a pointer to a local object, so it has to be cleared with nullptr after the
    // loop, before `ads` goes out of scope.
    RewardedVideoAds::Install(&ads);
    // The id is settled once, with a fixed fallback when there are no settings, because the demo
    // service and SocialManager must both be given the same leaderboard.
    const KVSettings* settings = KVSettings::Instance();
    const std::string leaderboardId =
        settings != nullptr ? settings->dailyLeaderboardId : "GlyphoraDaily00001";
    DemoGames games(clock, leaderboardId);
    SocialManager::Configure(games.service, leaderboardId);
    world.CreateNode("DailyGameManager").AddBehaviour<DailyGameManager>();
    // Registers the defaults; the fetch is never polled, so they stay the values.
    world.CreateNode("FirebaseManagers").AddBehaviour<RCManager>().Initialize(DependencyStatus::Available);
    const CellSprites sprites = CellSprites::Register(demo.Renderer());
    const GameGrid::Services boardServices{dispatcher, engine.Application(), &views, nullptr};
    if (mainScreen) {
        MainDialog::Build(screen, views, engine.Application());
        MainDialog::Show(false);
        // The scroll view counts the other way round from the option, with 1 at the top, hence the
        // subtraction: --scroll 0.25 becomes position 0.75.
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
        // One layer below the popups, so that a message lies over the board but a popup still
        // covers it.
        messages.SetDrawLayer(PopupManager::DRAW_LAYER - 1);
        GridMessage::Create(views, messages, nullptr);
        CurrentWordGridMessage::Create(views, messages);
        // The sample level has to be in the store before the dialog is shown for its pack.
        SaveDemoLevel();
        GameDialog::Show(DEMO_PACK, true);
    }
    // ShowPanel and ShowPopup return false for a name they do not know, so a wrong name comes to
    // light here, once the world is built, and not while the options are read.
    if (panelName && !ShowPanel(*panelName, screen)) {
        throw CliError("unknown panel " + *panelName);
    }
    if (popupName && !ShowPopup(*popupName)) {
        throw CliError("unknown popup " + *popupName);
    }
    // With both --game and --screen main the game screen's longer wait wins.
    const uint64_t screenshotFrame =
        game ? GAME_SCREENSHOT_FRAME : (mainScreen ? MAIN_SCREENSHOT_FRAME : SCREENSHOT_FRAME);

    demo.OnBack([&engine] { engine.Application().NotifyBackKey(); });
    if (screenshot) {
        demo.EndAt(screenshotFrame, screenshot);
    }
    // Without a screenshot a popup's demo ends when the popup has closed; the main screen's when the
    // window closes, and so does the game screen's.
    Subscription closed;
    // `closed` is declared outside this block so that the subscription lasts through Run. Inside
    // the callback, a requested screenshot takes precedence: EndAt then sets the end, and a popup
    // that closes early does not stop the run before its frame.
    if (popupName && !mainScreen && !game) {
        closed = popups.Get(*popupName)->finishedHiding.Subscribe([&] {
            if (!screenshot) {
                demo.Quit();
            }
        });
    }
    const bool saved = demo.Run(engine, style.palette.background);
    // These static services were handed local objects such as the popup layer, the games service
    // and the mixer. Resetting them here, after the loop and before the function's locals are
    // destroyed, leaves no service pointing at a dead object.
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
    // Placed after the main screen's entry and writing the same key, so the report names the game
    // when both were asked for, in line with the choice of the screenshot frame.
    if (game) {
        report["screen"] = "game";
    }
    if (panelName) {
        report["panel"] = *panelName;
    }
    return PrintDemoReport(std::move(report), screenshot, saved, out);
}

}  // namespace glyphora::cli
