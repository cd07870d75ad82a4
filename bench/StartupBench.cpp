#include "app/Game.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/render/LayoutScaler.h"
#include "engine/style/Style.h"
#include "engine/ui/Canvas.h"
#include "platform/store/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace glyphora {
namespace {

std::filesystem::path AssetsRoot() {
    const char* root = std::getenv("GLYPHORA_ASSETS");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path(GLYPHORA_SOURCE_ASSETS);
}

// A cold start of the game, headless, from its construction to the first drawn frame of the main
// screen, frames back to back on the system clock. The splash delay is 0 and the bundled configuration
// is fetched, so no fixed wait is measured; the player has started before (the device measurement, a
// fixed second once per installation, is stored).
void BM_ColdStartToMainScreen(benchmark::State& state, const char* language) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "glyphora-bench-startup";
    GameOptions options;
    options.headless = true;
    options.language = language;
    options.splashDelay = 0.0f;
    options.dataDir = dataDir;
    const StyleSheet style;
    LayoutScaler layout;
    layout.Update(LayoutScaler::REFERENCE_SIZE);
    // The previous game is torn down outside the measured time.
    std::optional<Game> game;
    std::optional<RecordingRenderer> renderer;
    Subscription draw;
    for (auto _ : state) {
        state.PauseTiming();
        draw = {};
        game.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PreferenceStore::OpenFile(dataDir / "preferences.sqlite")->SetString("PerformanceIndex", "900000");
        state.ResumeTiming();

        GameOverrides overrides;
        overrides.assetsRoot = AssetsRoot();
        overrides.opener = std::make_unique<RecordingAddressOpener>();
        game.emplace(options, std::move(overrides));
        renderer.emplace();
        bool mainDrawn = false;
        draw = game->GetEngine().AddHook(FrameHook::Draw, [&] {
            renderer->BeginFrame(layout, style.palette.background);
            DrawCanvases(game->GetWorld(), *renderer);
            renderer->EndFrame();
            mainDrawn = game->Screens().CurrentScreen() == "Main";
        });
        int frames = 0;
        while (!mainDrawn && frames < 100000) {
            game->RunFrame();
            ++frames;
        }
        state.counters["frames"] = frames;
        if (!mainDrawn) {
            state.SkipWithError("the main screen never showed");
        }
    }
    draw = {};
    game.reset();
    std::filesystem::remove_all(dataDir);
}

BENCHMARK_CAPTURE(BM_ColdStartToMainScreen, ru, "ru")->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(BM_ColdStartToMainScreen, en, "en")->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace glyphora
