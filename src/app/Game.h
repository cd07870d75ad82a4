#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameOptions.h"
#include "app/GamePorts.h"
#include "config/DependencyCheck.h"
#include "config/RCManagerReader.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/event/Subscription.h"
#include "engine/files/PackageReader.h"
#include "engine/input/InputFrame.h"
#include "engine/loop/Engine.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/views/ScreenTracker.h"
#include "engine/views/ViewRegistry.h"
#include "game/addemo/VideoAdsGameView.h"
#include "game/board/GameGrid.h"
#include "platform/analytics/AnalyticsBackends.h"
#include "platform/http/HttpClient.h"
#include "platform/os/AddressOpener.h"
#include "platform/os/Clipboard.h"
#include "platform/os/ShareChooser.h"
#include "platform/paths/PlayerPaths.h"
#include "services/ads/AdsAnalyticsPort.h"
#include "services/ads/RCManagerAdsConfig.h"
#include "services/analytics/AnalyticsPorts.h"
#include "services/audio/PlayerVolumeSettings.h"
#include "services/online/OnlineDiagnostics.h"

namespace glyphora {

class AdsManagerRewardedVideos;
class AudioStreamCache;
class LocalGamesService;
class Renderer;
class SimulatedAdNetwork;
class LocalAuthService;
class LocalLinkService;
class LocalPushService;
class LocalReviewService;
class PictureDecoder;
class PopupManager;
class PromoPictureDownloader;
class PreferenceStore;
class RemoteConfigService;
class SqliteRealtimeDatabase;

/// What a test or a benchmark puts in place of the game's own parts; every field may stay empty.
struct GameOverrides {
    /// The game's clock (a ManualClock in tests); must outlive the game. Default: the system clock.
    Clock* clock = nullptr;
    /// Default: our services' check, which answers Available in the dispatcher's next pass.
    std::unique_ptr<DependencyCheck> dependencyCheck;
    /// Default: the settings' source.
    std::optional<std::string> remoteConfigSource;
    /// Default: the JSON-lines backends under the player's state folder.
    std::optional<AnalyticsBackends> analytics;
    /// Default: FindAssetsRoot.
    std::optional<std::filesystem::path> assetsRoot;
    /// Default: a silent device.
    std::unique_ptr<AudioDevice> audio;
    /// Default: the desktop's opener in a window, a recording one headless.
    std::unique_ptr<AddressOpener> opener;
    /// Where the board's cell sprites are registered; must outlive the game. Default: a recording
    /// renderer of the game's own (nothing is drawn).
    Renderer* renderer = nullptr;
    /// Decodes the promo banners' pictures (they become sprites of `renderer`); must outlive the game.
    /// Default: none decodes.
    const PictureDecoder* pictureDecoder = nullptr;
};

/// The composition root: every backend of one run of the game, the services wired onto them, the
/// holders made before the first scene, and the scenes. Constructing it starts the loading scene; the
/// caller runs frames and draws (a window or nothing). One Game is one process's run: making it starts
/// the process-wide state afresh, so tests may make several, one after the other. Main thread only.
class Game {
public:
    static constexpr std::string_view APPLICATION_VERSION = "1.6.0";

    /// Throws std::runtime_error when no assets folder is found.
    Game(const GameOptions& options, GameOverrides overrides = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Hands the services' completions to the main thread, then runs one engine frame.
    void RunFrame();
    bool QuitRequested() { return engine->Application().QuitRequested(); }

    Engine& GetEngine() { return *engine; }
    World& GetWorld() { return engine->GetWorld(); }
    Clock& GetClock() { return clock; }
    ScreenTracker& Screens() { return screens; }
    ViewRegistry& Views() { return *views; }
    PopupManager& Popups() { return *popups; }
    PreferenceStore& Store() { return *store; }
    const PackageReader& Files() const { return files; }
    const PlayerPaths& Paths() const { return paths; }
    AnalyticsBackends& Analytics() { return analytics; }
    /// The input of the current frame: the window's backend (or a test) pushes events before the frame
    /// runs; the game drops them once it has run.
    InputFrame& Input() { return input; }

    /// Whether the screen or popup of that registered name is fully shown (not moving in or out).
    bool IsFullyShown(std::string_view name);

private:
    void ResetProcessState();
    void ConfigureServices(const GameOptions& options, GameOverrides& overrides);
    void CreateHolders(std::unique_ptr<DependencyCheck> dependencyCheck);
    void RegisterTemplatesAndScenes(const GameOptions& options, Renderer* renderer);
    void ConfigureAds();
    void ConfigurePromoBanners(Renderer& renderer, const PictureDecoder* decoder);
    void InstallScreenHooks();

    PackageReader files;
    PlayerPaths paths;
    std::unique_ptr<PreferenceStore> store;
    AnalyticsBackends analytics;
    CrashReporterPort crashPort;
    PlayerDataAnalyticsPort playerDataPort;
    LevelAnalyticsPort levelPort;
    RemoteConfigAnalyticsPort remoteConfigPort;
    DeviceAnalyticsPort devicePort;
    SocialAnalyticsPort socialPort;
    CrashReporterDiagnostics onlineDiagnostics;

    SystemClock systemClock;
    Clock& clock;
    HttpClient http;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    RCManagerReader remoteReader;

    std::unique_ptr<LocalPushService> push;
    std::unique_ptr<LocalLinkService> links;
    std::unique_ptr<LocalAuthService> auth;
    std::unique_ptr<SqliteRealtimeDatabase> database;

    std::unique_ptr<AddressOpener> opener;
    MemoryClipboard clipboard;
    ClipboardShareChooser shareChooser{clipboard};
    std::unique_ptr<LocalReviewService> review;

    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<MusicSource> music;
    std::unique_ptr<SoundPlayer> sounds;
    PlayerVolumeSettings volumes;
    std::unique_ptr<AudioStreamCache> audioCache;

    RCManagerAdsConfig adsRemoteConfig;
    AdsAnalyticsPort adsAnalytics;
    std::unique_ptr<SimulatedAdNetwork> adNetwork;
    std::unique_ptr<AdsManagerRewardedVideos> rewardedVideos;
    std::unique_ptr<PictureDecoder> ownPictureDecoder;
    std::unique_ptr<PromoPictureDownloader> promoPictures;
    std::unique_ptr<LocalGamesService> games;
    DailyGameAnalyticsPort dailyPort;

    ScreenTracker screens;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<ViewRegistry> views;
    InputFrame input;
    std::unique_ptr<PointerDispatcher> pointer;
    std::optional<GameGrid::Services> boardServices;
    std::optional<VideoAdsGameView::Services> adDemoServices;
    std::unique_ptr<Renderer> ownRenderer;
    PopupManager* popups = nullptr;
    // Game time at which the main scene was last opened (the level manager's scene time).
    double mainSceneOpenedAt = 0.0;
    Subscription completePack;
    Subscription mainRequested;
    Subscription dailyStart;
    Subscription dailyClosed;
    Subscription mainSceneOpened;
    Subscription warmStart;
    Subscription quitOnBack;
    Subscription screenReports;
};

}  // namespace glyphora
