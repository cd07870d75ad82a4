/*
 * Builds the whole running application and takes it down again. The constructor sets up services
 * first, then the engine with its popup layer, then ads, templates, scenes and hooks, and opens
 * the first scene only when all of that stands. Much of the wiring goes through static Configure
 * and Install calls that are handed this object's members, so the destructor has to empty those
 * statics and follow an order of its own. Between the two, RunFrame drives everything: it polls
 * the services, then lets the engine run one frame.
 */
#include "app/Game.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/HostContent.h"
#include "app/loading/HostManager.h"
#include "app/loading/Loader.h"
#include "app/loading/LoadingCustomizer.h"
#include "app/loading/LoadingScene.h"
#include "app/loading/PreloadSystem.h"
#include "app/loading/ServiceObjects.h"
#include "app/screens/AdDemoScene.h"
#include "app/screens/LoadingScreen.h"
#include "app/screens/MainScene.h"
#include "config/DependencyCheck.h"
#include "config/FirebaseManagersParent.h"
#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "core/generation/composition/LevelComposer.h"
#include "core/generation/levels/LevelManagerAIv1.h"
#include "core/generation/levels/LevelManagersConfig.h"
#include "core/words/WordsDataManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/player/KVPrefsHandler.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/dispatch/MainThreadDispatcher.h"
#include "engine/files/AssetsRoot.h"
#include "engine/headless/NoPictureDecoder.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/localization/LanguageCodes.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationFiles.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/style/Style.h"
#include "engine/ui/Canvas.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "engine/views/View.h"
#include "engine/views/ViewGraph.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CellSpriteArt.h"
#include "game/board/CellTemplates.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTemplates.h"
#include "game/daily/DailyGameView.h"
#include "game/daily/GamesSignInDialog.h"
#include "game/daily/SocialManager.h"
#include "game/screen/GameAds.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameNavigation.h"
#include "game/screen/GameScreenTemplates.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/MainScreenTutorial.h"
#include "game/tutorials/TutorialSupport.h"
#include "platform/PlatformLog.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/games/LeaderboardStore.h"
#include "platform/games/LocalGamesService.h"
#include "platform/online/LocalAuthService.h"
#include "platform/online/LocalLinkService.h"
#include "platform/online/LocalPushService.h"
#include "platform/online/SqliteRealtimeDatabase.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdOverlayPresentation.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsStartup.h"
#include "services/ads/CustomAdsManager.h"
#include "services/ads/FirebaseAdBanner.h"
#include "services/ads/PromoPictureDownloader.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"
#include "services/analytics/FirebaseAnalyticsManager.h"
#include "services/audio/AudioMixerHelper.h"
#include "services/audio/AudioPause.h"
#include "services/audio/AudioStreamCache.h"
#include "services/audio/GameSounds.h"
#include "services/device/PerformanceManager.h"
#include "services/online/AuthenticateManager.h"
#include "services/online/FirebaseDBManager.h"
#include "services/online/OnlineServiceParts.h"
#include "services/social/LocalReviewService.h"
#include "services/social/NativeReviewRequest.h"
#include "services/social/RateHelper.h"
#include "services/social/ShareManager.h"
#include "ui/base/BaseDialog.h"
#include "ui/base/DialogHost.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/CompletePackDialog.h"
#include "ui/main/MainDialog.h"
#include "ui/main/MainScreenHooks.h"
#include "ui/main/MainScreenTemplates.h"
#include "ui/popups/DialogTemplates.h"
#include "ui/popups/LanguageSettingsDialog.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/AdsManagerRewardedVideos.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora {
namespace {

// Placement name handed to the ads manager for the interstitial that follows a closed daily level.
constexpr std::string_view DAILY_GAME_INTERSTITIAL = "daily_game";

// A given folder wins and is returned as it is, without a look at whether it exists; the search
// runs only when none was given. With neither, the throw comes from the constructor's initialiser
// list, so no Game exists and its destructor does not run.
std::filesystem::path AssetsRootOrFail(const std::optional<std::filesystem::path>& given) {
    const std::optional<std::filesystem::path> root = given ? given : FindAssetsRoot();
    if (!root) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }
    return *root;
}

// A test run's settings: refused loudly, since the run would not be the one asked for.
void UseSettingsOverlay(const std::filesystem::path& file) {
    // Opened in binary so that the bytes reach the settings parser unchanged on each platform.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) {
        text << in.rdbuf();
    }
    // Only a file that cannot be opened or read stops here. An empty one passes, and its empty
    // text goes on to UseOverlay.
    if (!in.is_open() || in.bad()) {
        throw std::runtime_error("the settings overlay " + file.string() + " cannot be read");
    }
    try {
        KVSettings::UseOverlay(text.str());
    } catch (const std::invalid_argument& error) {
        // Puts the file's name in front of the parser's message and turns it into the same
        // exception type as an unreadable file, so callers have one type to catch. Exceptions
        // other than invalid_argument pass through as they are.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace

// The initialisers run in the order the members are declared in the class, not in the order
// written here, and several read earlier ones: store needs paths, and both crashPort and
// onlineDiagnostics need analytics. Reordering the declarations could make one of them read a
// member that is not built yet. An overriding clock is borrowed from the caller, while systemClock
// is used when none is given.
Game::Game(const GameOptions& options, GameOverrides overrides)
    : files(AssetsRootOrFail(overrides.assetsRoot)),
      paths(options.dataDir),
      store(PreferenceStore::OpenFile(paths.PreferencesFile())),
      analytics(overrides.analytics ? std::move(*overrides.analytics)
                                    : AnalyticsBackends::JsonLines(paths.StateDir())),
      crashPort(*analytics.crashReporter),
      onlineDiagnostics(*analytics.crashReporter),
      clock(overrides.clock != nullptr ? *overrides.clock : systemClock) {
    // A process can build more than one Game, as when the autoplayer restarts, so what an earlier
    // one left in statics is cleared before anything here reads it.
    ResetProcessState();
    // Before anything else: the first start of this player is recorded.
    KVPrefsHandler::StartRegister(*store, clock);
    // Needs the store, and has to precede the language option below, which goes through
    // Localization::Instance().
    Localization::Install(
        std::make_unique<Localization>(*store, ReadFromAssetsFolder(files.Root()), SystemLanguage()));
    if (options.language) {
        Localization::Instance()->SetCurrentLanguage(*options.language);
    }
    // Comes before the engine part because boardServices below takes sounds.get(), which is still
    // null until this call has made the sound player.
    ConfigureServices(options, overrides);

    engine = std::make_unique<Engine>(clock);
    animation = std::make_unique<AnimationSystem>(*engine);
    views = std::make_unique<ViewRegistry>(screens);
    pointer = std::make_unique<PointerDispatcher>(*engine, input);
    // Bundles the dispatcher, the application, the views and the sounds for the boards. It is
    // filled here, once all four exist, and later dereferenced when the main and ad demo scenes
    // are registered.
    boardServices.emplace(GameGrid::Services{*pointer, engine->Application(), views.get(), sounds.get()});
    World& world = engine->GetWorld();

    Node& dispatcher = world.CreateNode("MainThreadDispatcher");
    dispatcher.AddBehaviour<MainThreadDispatcher>();
    // The constructor makes this node once, while scenes can be opened again by a warm start, so
    // it must outlive a scene change. The touch blocker and the ads manager are kept for the same
    // reason.
    world.KeepAcrossScenes(dispatcher);
    // The layer belongs to the world and popups only borrows it, so the pointer is good for as
    // long as the engine lives.
    popups = &PopupManager::CreateLayer(world, engine->Application(), screens);
    popups->GetNode().AddBehaviour<Canvas>();
    Node& blocker = world.CreateNode("TouchBlocker");
    blocker.Transform().Stretch();
    blocker.SetDrawLayer(TouchBlocker::DRAW_LAYER);
    blocker.AddBehaviour<TouchBlocker>();
    world.KeepAcrossScenes(blocker);
    DialogHost::Install(*popups, views.get());

    ConfigureAds();
    CreateHolders(std::move(overrides.dependencyCheck));
    RegisterTemplatesAndScenes(options, overrides.renderer);
    // Has to follow RegisterTemplatesAndScenes: when no renderer was passed in, that call creates
    // ownRenderer, which is dereferenced here.
    ConfigurePromoBanners(overrides.renderer != nullptr ? *overrides.renderer : *ownRenderer,
                          overrides.pictureDecoder);
    InstallScreenHooks();

    // The loading scene is opened again on the same Game, so services and kept nodes stay as they
    // are. The string that comes with the request is not used.
    warmStart = LanguageSettingsDialog::warmStartRequested.Subscribe([this](const std::string&) {
        engine->GetWorld().Scenes().Open(std::string(LoadingScene::SCENE_NAME));
    });
    // The back key leaves the game from the loading screen, from the main screen once it stands still,
    // and when no screen is up at all (the data-error message closed); elsewhere the screens decide.
    quitOnBack = popups->backPressedWithoutPopup.Subscribe([this] {
        const ViewGraph* graph = views->FindGraph(BaseDialog::ControllerName);
        // A graph that was never created and a graph with no current node both count as no screen.
        const bool noScreen = graph == nullptr || graph->CurrentNode().empty();
        // All the conditions must hold together. While the main view is still moving in, its state
        // is not yet Shown, so a back key at that moment does not quit; the same goes for a locked
        // touch blocker.
        const bool onMainScreen = graph != nullptr && graph->CurrentNode() == MainDialog::VIEW_NAME &&
                                  IsFullyShown(MainDialog::VIEW_NAME) && !TouchBlocker::IsLocked();
        if (noScreen || onMainScreen || engine->GetWorld().Scenes().IsOpen(LoadingScene::SCENE_NAME)) {
            engine->Application().RequestQuit();
        }
    });
    screenReports = screens.screenShown.Subscribe(
        [](const std::string& name) { AndroidIOSAnalyticsManager::SetCurrentScreen(name); });
    // Opening comes last because the scene name is looked up among the registrations made above,
    // and because the subscriptions must already be in place to hear of the first scene and
    // screen.
    world.Scenes().Open(std::string(options.adDemo ? AdDemoScene::SCENE_NAME : LoadingScene::SCENE_NAME));
}

// Releases by hand what depends on order; the members not named here go afterwards, in reverse
// order of their declaration. A new owned object that the world's behaviours use must therefore
// still be alive when the engine is reset.
Game::~Game() {
    // The ad network's worker stops before anything it reports to goes.
    adNetwork.reset();
    // The ads manager behind this pointer is a behaviour in the world, so the pointer is cleared
    // before the engine goes. Behaviours torn down later then find no ads at all instead of a
    // destroyed manager.
    GameAds::Install(nullptr);
    RewardedVideoAds::Install(nullptr);
    FirebaseAdBanner::ResetForTests();
    // The world goes first: its behaviours reach the services below while they are torn down.
    views.reset();
    // The animation system was built on the engine and so has to go before it.
    animation.reset();
    engine.reset();
    // From here on, statics that were given this object's members, such as crashPort, store,
    // remoteReader and audio, are emptied. This happens after the engine is gone, because
    // behaviours may still reach them during their own teardown.
    DialogHost::Reset();
    MainScreenHooks::Reset();
    TutorialSupport::Configure(nullptr, nullptr);
    SocialManager::Reset();
    LevelManagersConfig::SetRemoteReader(nullptr);
    AudioMixerHelper::Reset();
    AudioPause::Install(nullptr);
    Localization::Reset();
    // Being last, it lets platform messages raised during the steps above still reach the log.
    PlatformLog::SetSink({});
}

// Returns the loading steps and online managers that keep static state to their starting point.
// The loading scene, for instance, asks the AppMetrica and AppsFlyer initialisers whether they
// have already run, and a leftover yes would keep them from starting for the new Game.
void Game::ResetProcessState() {
    LoadingScene::ResetForTests();
    LoadingCustomizer::ResetForTests();
    HostManager::ResetForTests();
    Loader::ResetForTests();
    AppMetricaInitializer::ResetForTests();
    AppsFlyerInitializer::ResetForTests();
    FirebaseManagersParent::ResetForTests();
    FirebaseDBManager::ResetForTests();
    AuthenticateManager::ResetForTests();
    MainThreadDispatcher::ResetForTests();
    WordsDataManager::ResetInstance();
}

// Works from the settings outwards: settings, remote configuration, player data, analytics, online
// services, then audio, since later ones are built from earlier ones. It moves the opener and the
// audio device out of overrides, leaving those two fields empty, while the dependency check,
// renderer and picture decoder stay for the constructor's later steps.
void Game::ConfigureServices(const GameOptions& options, GameOverrides& overrides) {
    PlatformLog::SetSink([](PlatformLogLevel level, std::string_view message) {
        // Only Error keeps its level; every other platform level is logged as a warning.
        if (level == PlatformLogLevel::Error) {
            Log::Error(message);
        } else {
            Log::Warning(message);
        }
    });
    // The package reader and the overlay must both be set before the settings are first asked for
    // just below. Applied later, an overlay would miss the values that this method reads right
    // away, such as the remote configuration's source.
    KVSettings::UsePackageReader(files);
    if (options.settingsOverlay) {
        UseSettingsOverlay(*options.settingsOverlay);
    }
    const KVSettings* settings = KVSettings::InstanceOrLogMissing();
    // Without a settings file the defaults of an empty KVSettings apply, so remote configuration
    // is still set up and the start goes on.
    RemoteConfigSettings remoteSettings = settings != nullptr ? settings->RemoteConfigServiceSettings()
                                                              : KVSettings{}.RemoteConfigServiceSettings();
    // Replaces the source alone; the other remote settings keep the values read above.
    if (overrides.remoteConfigSource) {
        remoteSettings.source = *overrides.remoteConfigSource;
    }
    remoteConfig = std::make_unique<RemoteConfigService>(remoteSettings, http, *store);
    // Only hands over the references; the RCManager behaviour itself is added to its node in
    // CreateHolders, after this.
    RCManager::Configure(
        {*remoteConfig, *store, clock, *analytics.crashReporter, remoteConfigPort, AdsDependentManagers()});
    DataManager::Configure(
        {*store, clock, remoteReader, playerDataPort, crashPort, std::string(APPLICATION_VERSION)});
    PacksDataManager::Configure(*store, playerDataPort);
    PlayedLevelsDataManager::Configure({clock, levelPort, crashPort});
    LevelManagersConfig::SetRemoteReader(&remoteReader);
    LevelComposer::Configure({*store, crashPort, levelPort});
    // Both values are read at each call, so a language switch counts at once. The second is the
    // game time since the main scene last opened: opened at 12 and asked at 20, it gives 8. It
    // captures this, so it may only be called while this Game lives.
    LevelManagerAIv1::SetEnvironment(
        [] {
            const Localization* localization = Localization::Instance();
            return localization != nullptr ? localization->CurrentLanguageCode() : std::string("en");
        },
        [this] { return static_cast<float>(clock.GameTime() - mainSceneOpenedAt); });
    GameDialog::Configure(crashPort);
    TutorialSupport::Configure(store.get(), &crashPort);
    // The readiness callback turns true as soon as the dependency check has reported a status,
    // whatever that status says. Until then it answers false.
    AnalyticsServices::Configure({*analytics.primary,
                                  *analytics.secondary,
                                  *analytics.engine,
                                  *analytics.attribution,
                                  *analytics.crashReporter,
                                  *store,
                                  clock,
                                  [] { return FirebaseManagersParent::GetDependencyStatus().has_value(); },
                                  [] {
                                      const Localization* localization = Localization::Instance();
                                      return localization != nullptr ? localization->CurrentLanguageCode()
                                                                     : std::string("en");
                                  },
                                  {}});
    // Takes the system clock on purpose of its own parameter, not the clock member, so a clock
    // passed in through overrides does not reach it.
    PerformanceManager::Configure({systemClock, devicePort});

    push = std::make_unique<LocalPushService>(paths.DataDir(), LocalPushService::Settings{});
    // Later launches with a link hand it over through the listener (see main).
    links = std::make_unique<LocalLinkService>(options.link, LinkListener::Listen(paths.DataDir()));
    auth = std::make_unique<LocalAuthService>(paths.DataDir());
    database = SqliteRealtimeDatabase::OpenFile(paths.DataDir() / "realtime-database.sqlite",
                                                SqliteRealtimeDatabase::Settings{});
    // Receives a plain pointer; the Game keeps ownership of auth.
    AuthenticateManager::Configure(auth.get(), onlineDiagnostics);
    games = std::make_unique<LocalGamesService>(
        LeaderboardStore::OpenFile(paths.DataDir() / "games.sqlite"), [this] { return clock.UtcNow(); },
        "Player");
    games->SetSignInPrompt(
        [](std::function<void(bool)> answer) { GamesSignInDialog::Ask(std::move(answer)); });
    // With no settings the leaderboard id is passed on empty.
    SocialManager::Configure(*games, settings != nullptr ? settings->dailyLeaderboardId : std::string());
    DailyGameManager::Configure(dailyPort);
    FirebaseDBManager::Configure({*database, onlineDiagnostics, clock});

    // Has to be made before the review service and the share manager, which both take a reference
    // to it.
    opener = overrides.opener ? std::move(overrides.opener) : std::make_unique<DesktopAddressOpener>();
    review =
        std::make_unique<LocalReviewService>(*opener, [] { return RCManager::GetString("google_play_url"); });
    ShareManager::Configure({*opener, shareChooser, socialPort});
    RateHelper::Configure(socialPort);
    NativeReviewRequest::Configure({*review, *analytics.crashReporter, clock});

    // A Game built without an audio override therefore makes no sound. The mixer, music, sound
    // player and stream cache below all take this device by reference, so it comes first.
    audio = overrides.audio ? std::move(overrides.audio) : std::make_unique<SilentAudioDevice>();
    mixer = std::make_unique<AudioMixer>(*audio, GameSounds::MixerGroups());
    music = std::make_unique<MusicSource>(*audio);
    sounds = std::make_unique<SoundPlayer>(*audio);
    audioCache = std::make_unique<AudioStreamCache>(files, *audio);
    AudioMixerHelper::Install(*mixer, volumes);
    // Full-screen ads hold the game's audio (see AdsManager).
    AudioPause::Install(audio.get());
}

// Kept apart from ConfigureServices because the ad presentation and the manager's node need the
// engine's world, which does not exist during that call.
void Game::ConfigureAds() {
    World& world = engine->GetWorld();
    const KVSettings* settings = KVSettings::Instance();
    // The network's settings are JSON text held inside one settings field. Malformed text makes
    // the parser throw, and the construction of the Game ends there; with no settings at all the
    // defaults are used.
    adNetwork = std::make_unique<SimulatedAdNetwork>(
        settings != nullptr
            ? SimulatedAdNetworkSettings::FromJson(nlohmann::json::parse(settings->simulatedAdNetwork))
            : SimulatedAdNetworkSettings{});
    adNetwork->SetPresentation(std::make_shared<AdOverlayPresentation>(world));
    AdsManager::Configure({*adNetwork, *store, adsRemoteConfig, adsAnalytics, adsAnalytics, clock,
                           settings != nullptr ? BannerSettingsOf(*settings) : AdBannerSettings{}});
    CustomAdsManager::Configure({*store, adsRemoteConfig});
    // Initialised by remote configuration once its values are active (AdsDependentManagers).
    Node& node = world.CreateNode("AdsManager");
    // GameAds and rewardedVideos hold on to this one manager, so the node must not go with a
    // scene: they would be left pointing at a destroyed behaviour.
    world.KeepAcrossScenes(node);
    AdsManager& manager = node.AddBehaviour<AdsManager>();
    GameAds::Install(&manager);
    rewardedVideos = std::make_unique<AdsManagerRewardedVideos>(manager);
    RewardedVideoAds::Install(rewardedVideos.get());
}

void Game::ConfigurePromoBanners(Renderer& renderer, const PictureDecoder* decoder) {
    // With no decoder given, one is created and owned here and the pointer is turned to it, so the
    // code below has a single path. A decoder passed in stays the caller's.
    if (decoder == nullptr) {
        ownPictureDecoder = std::make_unique<NoPictureDecoder>();
        decoder = ownPictureDecoder.get();
    }
    promoPictures = std::make_unique<PromoPictureDownloader>(http, *decoder, renderer);
    FirebaseAdBanner::Configure({*promoPictures, *opener, adsAnalytics});
}

// Connects the main screen to the parts it does not call directly: a table of callbacks for what
// the screen asks for, then subscriptions for navigation requests, stored in members. It relies on
// sounds from ConfigureServices and runs before the first scene opens.
void Game::InstallScreenHooks() {
    MainScreenHooks hooks;
    hooks.openGame = [](const std::string& packId, bool preClearCells) {
        GameDialog::Show(packId, preClearCells);
    };
    hooks.openShop = [] { ShopDialog::Show(); };
    hooks.hideBanner = [] { GameAdRules::HideBanner(); };
    // The panel lives in the main scene; a reopened scene builds a new one.
    auto panel = std::make_shared<Ref<DailyGameView>>();
    // This hook and refreshDailyPanel share one Ref through the shared pointer. Building writes
    // the newest panel into it and refreshing reads it, so a refresh after a scene change reaches
    // the new panel without the hooks being installed again.
    hooks.buildDailyPanel = [panel](Node& slot) {
        *panel = DailyGameView::Build(PinnedNode(slot, "DailyPanel", {0.5f, 0.5f}, {}, {}));
    };
    hooks.refreshDailyPanel = [panel] {
        // Empty until a panel has been built, in which case the refresh is simply dropped.
        if (DailyGameView* view = panel->Get()) {
            view->RequestUpdate();
        }
    };
    hooks.firstTutorialDue = [] { return FirstTutorial::NeedShowOnFirstStart(); };
    hooks.mainScreenTutorialDue = [] { return MainScreenTutorial::NeedShowOnFirstStart(); };
    // Built on the main scene's canvas at its first use; a reopened scene builds a new one.
    auto mainTutorial = std::make_shared<Ref<MainScreenTutorial>>();
    hooks.showMainScreenTutorial = [mainTutorial](PackTile& tile, std::function<void()> onComplete) {
        const MainDialog* main = MainDialog::Instance();
        // The canvas is found as the parent of the main dialog's node, so without a main dialog
        // there is nowhere to build.
        Node* canvas = main != nullptr ? main->GetNode().Parent() : nullptr;
        if (mainTutorial->Get() == nullptr && canvas != nullptr) {
            *mainTutorial = MainScreenTutorial::Build(*canvas);
        }
        // Exactly one branch uses onComplete: the tutorial takes it over, or, when none could be
        // built, it is called at once. Leaving out the second branch would keep the caller waiting
        // for a tutorial that never appears.
        if (MainScreenTutorial* tutorial = mainTutorial->Get()) {
            tutorial->Show(tile, std::move(onComplete));
        } else {
            onComplete();
        }
    };
    hooks.playSound = [this](std::string_view sound) { sounds->Play(sound); };
    hooks.crashReporter = &crashPort;
    MainScreenHooks::Install(std::move(hooks));
    completePack = GameNavigation::completePackRequested.Subscribe(
        [](const std::string& packId) { CompletePackDialog::Show(packId); });
    mainRequested = GameNavigation::mainRequested.Subscribe([] { MainDialog::Show(false); });
    // The daily level goes through the same dialog as pack levels, under a reserved pack id and
    // with preClearCells set.
    dailyStart = DailyGameManager::dailyGameStartRequested.Subscribe(
        [] { GameDialog::Show(GameDialog::DAILY_GAME_PACK_ID, true); });
    // The daily level's end popup leads back to the main screen, past the daily interstitial.
    dailyClosed = CompleteDailyGameDialog::closed.Subscribe([] {
        // The banner is hidden and the main screen requested first, so the interstitial is asked
        // for last. The ads pointer is checked because GameAds can be empty, as it is during
        // teardown.
        GameAdRules::HideBanner();
        GameNavigation::ShowMain();
        if (IAdsManager* ads = GameAds::Instance()) {
            ads->ShowInterstitialAdIfNeeded(DAILY_GAME_INTERSTITIAL);
        }
    });
}

// Collects the dependency check and one factory per manager in a set, then lets PreloadSystem
// create them in the world. The services passed by reference must exist already, which is why this
// runs after ConfigureServices.
void Game::CreateHolders(std::unique_ptr<DependencyCheck> dependencyCheck) {
    World& world = engine->GetWorld();
    FirebaseManagersSet set;
    set.dependencyCheck =
        dependencyCheck ? std::move(dependencyCheck) : std::make_unique<ImmediateDependencyCheck>();
    AddOnlineServiceParts(set, {*push, *store, *links, onlineDiagnostics});
    set.firebaseAnalyticsManager = [](Node& node) { FirebaseAnalyticsManager::AddTo(node); };
    set.rcManager = [](Node& node) { node.AddBehaviour<RCManager>(); };
    // The set is moved away here, so every factory has to be in it by now.
    PreloadSystem::InitializeFirebaseManagersSet(world, std::move(set));
    PreloadSystem::LoadSignInManagers(world);
}

void Game::RegisterTemplatesAndScenes(const GameOptions& options, Renderer* renderer) {
    World& world = engine->GetWorld();
    TemplateRegistry& templates = world.Templates();
    RegisterDialogTemplates(templates);
    RegisterMainScreenTemplates(templates);
    RegisterGameScreenTemplates(templates);
    RegisterDailyGameTemplates(templates);
    // The renderer must be settled before the cell sprites are registered with it just below. The
    // recording one is owned by the Game; one passed in is not.
    if (renderer == nullptr) {
        ownRenderer = std::make_unique<RecordingRenderer>();
        renderer = ownRenderer.get();
    }
    CellTemplates::Register(templates, CellSprites::Register(*renderer), StyleSheet{});
    BoardTemplates::Register(templates);
    RegisterServiceObjectTemplates(templates);
    RegisterHostTemplate(templates, {*audioCache, *mixer, *sounds, *music, volumes});
    const KVSettings* settings = KVSettings::Instance();
    const std::string loadingTemplate = settings != nullptr ? settings->loadingTemplate : "";
    // Missing settings and an empty template name end the same way: no loading screen template is
    // registered.
    if (!loadingTemplate.empty()) {
        RegisterLoadingScreenTemplate(templates, loadingTemplate, {files, crashPort});
    }

    LoadingSceneSettings loading;
    loading.settings = settings;
    loading.splashDelay = options.splashDelay;
    // The builder keeps its own copy of loading, as it runs after this method has returned and
    // again each time the scene is reopened.
    world.Scenes().Register(std::string(LoadingScene::SCENE_NAME), [loading](World& built) {
        built.CreateNode(std::string(LoadingScene::SCENE_NAME)).AddBehaviour<LoadingScene>(loading);
        // The loading scene can open more than once in a Game, on a warm start for example; the
        // two checks keep the initialisers from being started a second time.
        if (!AppMetricaInitializer::Initialized()) {
            AppMetricaInitializer::Initialize(built);
        }
        if (!AppsFlyerInitializer::Initialized()) {
            AppsFlyerInitializer::Initialize(built);
        }
    });
    MainScene::Register(world.Scenes(), {*views, engine->Application(), *boardServices, sounds.get()});
    adDemoServices.emplace(VideoAdsGameView::Services{*engine, input, *boardServices, music.get()});
    AdDemoScene::Register(world.Scenes(), *adDemoServices);
    // Notes the time of each opening, so the elapsed time given to LevelManagerAIv1 starts from
    // zero again whenever the main scene is reopened.
    mainSceneOpened = world.Scenes().sceneOpened.Subscribe([this](const std::string& name) {
        if (name == MainScene::SCENE_NAME) {
            mainSceneOpenedAt = clock.GameTime();
        }
    });
}

// The services are polled before the engine so that what they deliver is already there for the
// behaviours in the same frame.
void Game::RunFrame() {
    remoteConfig->Poll();
    http.Poll();
    push->Poll();
    links->Poll();
    auth->Poll();
    database->Poll();
    engine->RunFrame();
    // Placed after the engine's frame, so that input pushed between two calls of RunFrame belongs
    // to the frame the second call runs.
    input.BeginFrame();
}

// A view of that name decides alone: if it is found but still in transition the answer is false
// and the popups are not consulted. Only without such a view does the popup of that name count.
bool Game::IsFullyShown(std::string_view name) {
    if (const View* view = views->First("Popups", name)) {
        return view->State() == Visibility::Shown;
    }
    // Asking the database first keeps Get from being called with a name that no popup is
    // registered under, as happens for a screen whose view does not exist yet.
    if (popups->Database().Find(name) == nullptr) {
        return false;
    }
    const Popup* popup = popups->Get(name);
    return popup != nullptr && popup->State() == Visibility::Shown;
}

}  // namespace glyphora
