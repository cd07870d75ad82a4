/*
 * Parses the command line, runs the game in a window or headless until something asks it to stop,
 * and turns the outcome into an exit code. Both run functions hook a draw step into the engine,
 * which draws the canvases and saves a due screenshot before the frame ends. FrameLoop holds the
 * stop and saved flags that the hooks set and the outer loops read between frames, while an
 * optional AutoPlayer or ScreenshotScript drives the game. Locals borrow from earlier ones, so
 * their declaration order matters.
 */
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "app/ScreenshotScript.h"
#include "app/autoplay/AutoplaySession.h"
#include "engine/files/AssetsRoot.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/input/InputFrame.h"
#include "engine/log/Log.h"
#include "engine/render/LayoutScaler.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/audio/SdlAudioDevice.h"
#include "engine/style/Style.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/screen/GameAds.h"
#include "platform/online/LinkChannel.h"
#include "platform/os/AddressOpener.h"
#include "platform/paths/PlayerPaths.h"

namespace glyphora {
namespace {

// Real time from one headless frame to the next; the frame lambda sleeps to keep this pace.
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
/// A screenshot whose screen has not shown within this many seconds of game time is given up.
constexpr double SCREENSHOT_PATIENCE_SECONDS = 120.0;

// Runs the game's frames until it asks to quit; a screenshot, when asked for, is taken in the draw step
// of the first frame in which its screen is fully shown, and ends the run.
class FrameLoop {
public:
    FrameLoop(Game& game, const GameOptions& options) : game(&game), options(options) {}

    /// Follows a restarted game.
    void Use(Game& restarted) { game = &restarted; }
    bool Finished() const { return finished || game->QuitRequested(); }
    bool ScreenshotSaved() const { return saved; }

    // In the draw step: whether this frame is the one to save.
    bool ScreenshotDue() {
        if (!options.screenshot || finished) {
            return false;
        }
        // Tested before the screen itself, so the limit covers the delay too: a screen first shown
        // at 119 s with a delay of 2 s is given up. Since saved stays false, ExitCode then returns
        // 1.
        if (game->GetClock().GameTime() > SCREENSHOT_PATIENCE_SECONDS) {
            Log::Error("No screenshot: " + options.screenshotScreen + " never showed");
            finished = true;
            return false;
        }
        if (!game->IsFullyShown(options.screenshotScreen)) {
            return false;
        }
        // Set once and never cleared. With the screen first shown at 4.0 s and a delay of 1.5 s,
        // the first frame at or after 5.5 s in which it is fully shown is the one saved.
        if (!shownAt) {
            shownAt = game->GetClock().GameTime();
        }
        return game->GetClock().GameTime() >= *shownAt + options.screenshotDelay;
    }
    // A failed save ends the run as well; it is not tried again, and ExitCode reports it through
    // ScreenshotSaved.
    void Saved(bool ok) {
        saved = ok;
        finished = true;
    }
    void Quit() { finished = true; }
    // After the draw step: the cold-start probe ends the run on the main screen's first frame.
    void Drawn() {
        if (options.quitOnMainScreen && !finished && game->Screens().CurrentScreen() == "Main") {
            // std::endl flushes, so a process reading the output through a pipe gets the line at
            // once and not when the buffer fills.
            std::cout << "main screen drawn" << std::endl;
            finished = true;
        }
    }

private:
    // A pointer and not a reference, because Use has to aim it at another game after a restart.
    Game* game;
    // Not a copy: the options must outlive the loop, as the ones in main do.
    const GameOptions& options;
    bool finished = false;
    bool saved = false;
    // When the screenshot's screen was first seen fully shown.
    std::optional<double> shownAt;
};

// The banner's room below the screens, kept whether or not a banner shows, so nothing moves when one
// comes or goes.
float BannerRoom() {
    const IAdsManager* ads = GameAds::Instance();
    // Without an ads manager no room is reserved.
    return ads != nullptr ? ads->BannerHeight() : 0.0f;
}

// Each requested job must have succeeded for a 0, so quitting before the screenshot is saved or
// the script is done gives 1. A run with none of these jobs returns 0 however it was ended.
int ExitCode(const GameOptions& options, const FrameLoop& loop, const std::optional<AutoPlayer>& player,
             const std::optional<ScreenshotScript>& script) {
    if (options.screenshot && !loop.ScreenshotSaved()) {
        return 1;
    }
    if (script && !script->Succeeded()) {
        Log::Error(script->Finished() ? script->Error() : "the screenshot script did not finish");
        return 1;
    }
    if (player && !player->Succeeded()) {
        return 1;
    }
    return 0;
}

// The assets folder, found before the game so the renderer can be made first.
std::filesystem::path AssetsRootOrFail() {
    const std::optional<std::filesystem::path> root = FindAssetsRoot();
    if (!root) {
        // Caught in main, which logs the text and returns 1.
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }
    return *root;
}

std::optional<ScreenshotScript> MakeScript(Game& game, const GameOptions& options) {
    std::optional<ScreenshotScript> script;
    if (options.screenshotScript) {
        script.emplace(game, LoadScreenshotScript(*options.screenshotScript));
    }
    return script;
}

// In the draw step: saves the frame the script asks for.
void TakeScriptShot(std::optional<ScreenshotScript>& script, SdlRenderer& renderer) {
    if (script && script->ShotPath()) {
        // The result of the save goes back to the script, which can then count a failed shot.
        script->ShotTaken(renderer.SaveScreenshot(*script->ShotPath()));
    }
}

bool Running(const FrameLoop& loop, const std::optional<AutoPlayer>& player,
             const std::optional<ScreenshotScript>& script) {
    // An absent player or script never stops the run; a present one stops it as soon as it has
    // finished.
    return !loop.Finished() && !(player && player->Finished()) && !(script && script->Finished());
}

int RunHeadless(const GameOptions& options) {
    const std::filesystem::path assets = AssetsRootOrFail();
    const StyleSheet style;
    LayoutScaler layout;
    Vec2 windowSize = LayoutScaler::REFERENCE_SIZE;

    // Without a window a screenshot is drawn on an offscreen software surface of the window's size.
    std::optional<SdlContext> context;
    // The software renderer draws into this surface and the SdlRenderer below uses the software
    // renderer. Locals are destroyed in reverse order, so each is gone before what it borrows;
    // keep the context first.
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> softwareRenderer;
    std::unique_ptr<Renderer> renderer;
    if (options.screenshot || options.screenshotScript) {
        context.emplace(false);
        const WindowOptions window;
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, window.width, window.height, 32, SDL_PIXELFORMAT_ARGB8888));
        softwareRenderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        // A surface that could not be created ends up here too, since SDL returns no renderer for
        // a null surface.
        if (!softwareRenderer) {
            throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        }
        renderer = std::make_unique<SdlRenderer>(softwareRenderer.get(), assets);
        windowSize = {static_cast<float>(window.width), static_cast<float>(window.height)};
    } else {
        renderer = std::make_unique<RecordingRenderer>();
    }
    const SdlPictureDecoder pictures;
    // Builds the first game and is also handed to RunAutoplay for restarts. Each game borrows the
    // same renderer and picture decoder, and its new world needs the canvas rectangle set before a
    // frame runs.
    const auto makeGame = [&] {
        GameOverrides overrides;
        overrides.opener = std::make_unique<RecordingAddressOpener>();
        overrides.assetsRoot = assets;
        overrides.renderer = renderer.get();
        overrides.pictureDecoder = &pictures;
        overrides.remoteConfigSource = options.remoteConfig;
        auto made = std::make_unique<Game>(options, std::move(overrides));
        layout.Update(windowSize, {}, BannerRoom());
        made->GetWorld().SetCanvasRect(layout.CanvasRect());
        return made;
    };
    std::unique_ptr<Game> game = makeGame();
    FrameLoop loop(*game, options);
    std::optional<ScreenshotScript> script = MakeScript(*game, options);
    // Declared after the game, so the hook is dropped before the game it draws is destroyed.
    Subscription draw;
    const Game* drawn = nullptr;
    auto next = std::chrono::steady_clock::now();
    const auto frame = [&](Game& running) {
        // True on the first call and again whenever the caller passes a different game. Assigning
        // to draw replaces the previous game's subscription, so one hook at a time draws.
        if (drawn != &running) {
            // A restarted game gets the draw step anew.
            drawn = &running;
            loop.Use(running);
            draw = running.GetEngine().AddHook(FrameHook::Draw, [&] {
                renderer->BeginFrame(layout, style.palette.background);
                DrawCanvases(running.GetWorld(), *renderer);
                if (loop.ScreenshotDue()) {
                    // The cast holds because ScreenshotDue is true only when a screenshot was
                    // asked for, and in that case the renderer was made as an SdlRenderer. The
                    // same goes for the script below.
                    loop.Saved(static_cast<SdlRenderer&>(*renderer).SaveScreenshot(*options.screenshot));
                }
                if (script) {
                    TakeScriptShot(script, static_cast<SdlRenderer&>(*renderer));
                }
                renderer->EndFrame();
                loop.Drawn();
            });
        }
        running.RunFrame();
        // Advances from the previous deadline and not from the current time, so delays do not add
        // up. After a 40 ms frame the next sleeps return at once until the 16.7 ms schedule is
        // caught up.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(HEADLESS_FRAME_SECONDS));
        std::this_thread::sleep_until(next);
        return !loop.Finished();
    };
    std::optional<AutoPlayer> player;
    if (options.autoplay) {
        player.emplace(*game, *options.autoplay, std::cout, options.autoplaySeed);
        if (options.autoplayJournal) {
            player->KeepJournal(*options.autoplayJournal);
        }
        // Takes the game pointer itself together with makeGame, so a restart can put a new game in
        // its place; the frame lambda notices the change.
        RunAutoplay(*player, game, makeGame, frame);
    } else {
        while (!(script && script->Finished())) {
            if (script) {
                // Stepped before the frame, so a shot it asks for can be taken in that same
                // frame's draw step.
                script->Step();
            }
            if (!frame(*game)) {
                break;
            }
        }
    }
    return ExitCode(options, loop, player, script);
}

// Everything the two hooks capture is declared before their subscriptions, so the hooks are
// removed first when the function returns or throws. The renderer and the decoder likewise outlive
// the game that holds pointers to them.
int RunWindowed(const GameOptions& options) {
    SdlContext context(true);
    const std::filesystem::path assets = AssetsRootOrFail();
    SdlWindow window(WindowOptions{});
    SdlRenderer renderer(window.Renderer(), assets);
    GameOverrides overrides;
    overrides.audio = SdlAudioDevice::OpenOrSilent();
    overrides.assetsRoot = assets;
    overrides.renderer = &renderer;
    const SdlPictureDecoder pictures;
    overrides.pictureDecoder = &pictures;
    overrides.remoteConfigSource = options.remoteConfig;
    Game game(options, std::move(overrides));
    const StyleSheet style;
    SdlInput input;
    InputFrame& frame = game.Input();
    SdlInput::Mapping mapping;
    const auto relayout = [&] {
        mapping.layout.Update(window.PixelSize(), {}, BannerRoom());
        mapping.pixelRatio = window.PixelRatio();
        game.GetWorld().SetCanvasRect(mapping.layout.CanvasRect());
    };
    // The first layout is done by hand; afterwards it is repeated only on a Resize event.
    relayout();
    FrameLoop loop(game, options);
    std::optional<ScreenshotScript> script = MakeScript(game, options);

    // The ad demo plays itself: the window's pointer never reaches it, only its own hand does.
    InputFrame windowOnly;
    const Subscription inputStep = game.GetEngine().AddHook(FrameHook::Input, [&] {
        windowOnly.BeginFrame();
        // Normally events are polled straight into the game's own input frame. In the ad demo they
        // land in windowOnly, and the loop below decides which of them the game gets.
        InputFrame& polled = options.adDemo ? windowOnly : frame;
        input.Poll(mapping, polled);
        for (const InputEvent& event : polled.Events()) {
            // Relies on the declaration order of InputEventType: Wheel and everything before it is
            // held back from the demo, while the types after it are passed on.
            if (options.adDemo && event.type > InputEventType::Wheel) {
                frame.Push(event);
            }
            switch (event.type) {
                case InputEventType::Quit:
                    loop.Quit();
                    break;
                case InputEventType::Back:
                    game.GetEngine().Application().NotifyBackKey();
                    break;
                case InputEventType::Pause:
                case InputEventType::Resume:
                    // Both events share this call; Pause passes true and Resume false.
                    game.GetEngine().Application().NotifyPause(event.type == InputEventType::Pause);
                    break;
                case InputEventType::Resize:
                    relayout();
                    break;
                default:
                    break;
            }
        }
    });
    const Subscription draw = game.GetEngine().AddHook(FrameHook::Draw, [&] {
        renderer.BeginFrame(mapping.layout, style.palette.background);
        DrawCanvases(game.GetWorld(), renderer);
        if (loop.ScreenshotDue()) {
            loop.Saved(renderer.SaveScreenshot(*options.screenshot));
        }
        TakeScriptShot(script, renderer);
        renderer.EndFrame();
        loop.Drawn();
    });
    std::optional<AutoPlayer> player;
    if (options.autoplay) {
        player.emplace(game, *options.autoplay, std::cout, options.autoplaySeed);
        if (options.autoplayJournal) {
            player->KeepJournal(*options.autoplayJournal);
        }
    }
    // Player and script act before RunFrame, so the frame that follows already sees what they did.
    // The hooks set the loop's flags during RunFrame, and they are read here before another frame
    // starts.
    while (Running(loop, player, script)) {
        if (player) {
            player->Step();
        }
        if (script) {
            script->Step();
        }
        game.RunFrame();
    }
    return ExitCode(options, loop, player, script);
}

}  // namespace
}  // namespace glyphora

// Returns 2 for arguments that cannot be parsed, 1 for a run that failed or threw, and 0
// otherwise, including for help and for a link handed over.
int main(int argc, char** argv) {
    using namespace glyphora;
    GameOptions options;
    try {
        options = ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "glyphora: " << error.what() << "\n" << GameUsage();
        return 2;
    }
    if (options.help) {
        std::cout << GameUsage();
        return 0;
    }
    // A second launch with a link hands it to the game already running for this player and ends.
    if (options.link &&
        LinkChannel::TryHandToRunningInstance(PlayerPaths(options.dataDir).DataDir(), *options.link)) {
        return 0;
    }
    // Also reached with a link that no running instance took; this process then starts the game
    // itself.
    try {
        return options.headless ? RunHeadless(options) : RunWindowed(options);
    } catch (const std::exception& error) {
        Log::Error(std::string("glyphora cannot run: ") + error.what());
        return 1;
    }
}
