/*
 * Times single frames of the main screen while its pack list scrolls, and reports the 99th
 * percentile beside the usual aggregates. The fixture builds a long catalogue from the shipped
 * one, configures the static data managers, assembles the dialog on a headless engine and hooks
 * drawing into each frame. A timed step moves the list and runs one engine frame, which also
 * triggers the draw hook. The fixture lives across repetitions, so the scroll position and
 * direction carry on from one sample to the next.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/words/WordFiles.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/RemoteConfigReader.h"
#include "data/ports/SilentPorts.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationFiles.h"
#include "engine/loop/Engine.h"
#include "engine/render/LayoutScaler.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/views/PopupManager.h"
#include "engine/views/ScreenTracker.h"
#include "engine/views/ViewRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "ui/base/DialogHost.h"
#include "ui/main/MainDialog.h"
#include "ui/main/MainScreenTemplates.h"
#include "ui/popups/DialogTemplates.h"

namespace glyphora {
namespace {

// Every remote value reads as zero or empty, so nothing on the screen depends on a fetched
// configuration.
class NoRemoteConfig final : public RemoteConfigReader {
public:
    int32_t GetInt(std::string_view) const override { return 0; }
    float GetFloat(std::string_view) const override { return 0.0f; }
    std::string GetString(std::string_view) const override { return {}; }
};
constexpr int PACKS = 120;

// The Russian catalogue's texts repeated to PACKS packs, the first third finished.
std::string LongCatalogue(const std::filesystem::path& assets) {
    const auto shipped = WordFiles::ReadScrambled(assets / "ru" / "packs.json");
    // An unreadable catalogue is replaced by an empty pack list; the emptiness test in the loop
    // below then also keeps the modulo from dividing by zero.
    const nlohmann::json source = nlohmann::json::parse(shipped.value_or(R"({"packs": []})"));
    nlohmann::json packs = nlohmann::json::array();
    for (int k = 0; k < PACKS && !source["packs"].empty(); ++k) {
        // Wraps around the shipped packs: with 50 of them, pack 53 would copy number 3. The copy
        // gets a new id, since progress is stored by id and repeated packs would otherwise share
        // it.
        nlohmann::json pack = source["packs"][static_cast<size_t>(k) % source["packs"].size()];
        pack["id"] = "pack" + std::to_string(k);
        packs.push_back(pack);
    }
    return nlohmann::json{{"packs", packs}}.dump();
}

// The main screen with a long pack list, headless, drawn every frame into the recording renderer (no
// pixels: the cost measured is the screen's, the engine's and the widgets').
class MainScreen {
public:
    MainScreen() {
        const std::filesystem::path assets = GLYPHORA_SOURCE_ASSETS;
        Localization::Install(std::make_unique<Localization>(*store, ReadFromAssetsFolder(assets), "ru"));
        DataManager::Configure({*store, clock, remoteConfig, ports, ports, "1.6.0"});
        PacksDataManager::Configure(*store, ports);
        PacksDataManager::LoadCatalogue("ru", LongCatalogue(assets));
        // 120 / 3 = 40 packs, each with its progress set to its full number of levels.
        for (int k = 0; k < PACKS / 3; ++k) {
            const PackData& pack = PacksDataManager::Instance().Packs()[static_cast<size_t>(k)];
            PacksDataManager::SetPackProgress(pack.Id, pack.LevelsAmount, true);
        }
        world.SetCanvasRect(layout.CanvasRect());
        RegisterDialogTemplates(world.Templates());
        RegisterMainScreenTemplates(world.Templates());
        DialogHost::Install(popups, &views);
        Node& canvas = world.CreateNode("Canvas");
        canvas.AddBehaviour<Canvas>();
        main = &MainDialog::Build(canvas, views, engine.Application());
        // The hook captures `this`, so the fixture must stay at one address. It draws with the
        // layout and renderer members on each frame the engine runs, including the warm-up frames
        // below.
        drawHook = engine.AddHook(FrameHook::Draw, [this] {
            renderer.BeginFrame(layout, Color{0, 0, 0, 255});
            DrawCanvases(world, renderer);
            renderer.EndFrame();
        });
        MainDialog::Show(false);
        // Thirty frames run here, before any timing, so the cost of first showing the screen stays
        // out of the samples.
        engine.RunFrames(30);
    }
    // The static hosts were given objects that this fixture owns, so they are reset before the
    // members are destroyed.
    ~MainScreen() {
        DialogHost::Reset();
        Localization::Reset();
    }

    // One frame with the list moved by `step` units, turning back at either end.
    void ScrollFrame(float step) {
        ScrollView& scroll = *main->scrollRect;
        // The largest offset, at which the end of the list meets the end of the viewport. It is a
        // divisor below, so the list must be taller than its viewport.
        const float range = scroll.ContentHeight() - scroll.ViewportHeight();
        float offset = scroll.ScrollOffset() + direction * step;
        // With a range of 1,000, an offset of 980 and a step of 40, the sum 1,020 is past the end:
        // the direction flips and the offset is clamped to 1,000. The next frame then goes to 960.
        if (offset > range || offset < 0) {
            direction = -direction;
            offset = std::clamp(offset, 0.0f, range);
        }
        // The normalized position runs the other way from the offset: 1 at offset 0, and 0 at the
        // full range.
        scroll.SetNormalizedPosition(1.0f - offset / range);
        engine.RunFrame();
    }
    std::size_t Draws() const { return renderer.Commands().size(); }

private:
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    ManualClock clock;
    NoRemoteConfig remoteConfig;
    SilentPorts ports;
    Engine engine{clock};
    World& world = engine.GetWorld();
    AnimationSystem animations{engine};
    ScreenTracker screens;
    ViewRegistry views{screens};
    PopupManager& popups = PopupManager::CreateLayer(world, engine.Application(), screens);
    LayoutScaler layout;
    RecordingRenderer renderer;
    // Declared after the renderer and layout, so it is destroyed before the objects its callback
    // draws with.
    Subscription drawHook;
    MainDialog* main = nullptr;
    float direction = 1.0f;
};

// Takes the sample at index 0.99 × n of a sorted copy, without interpolation: for 2,000 samples
// that is index 1,980, with 19 samples above it. Needs at least one sample.
double P99(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size())))];
}

// A frame of a fast fling: 40 units a frame (2400 a second) through a list of 120 packs, so tiles
// are recycled every few frames.
void MainScreenScrollFrame(benchmark::State& state) {
    // Static because the function is entered anew for each repetition: the screen is built once,
    // and the scrolling goes on where the last repetition left it.
    static MainScreen screen;
    for (auto _ : state) {
        screen.ScrollFrame(40.0f);
    }
    state.counters["draws"] = static_cast<double>(screen.Draws());
}

// One iteration per repetition makes each sample a single frame. With more iterations a sample
// would be a mean over frames, and the slow frames that the p99 is meant to show would be averaged
// away.
BENCHMARK(MainScreenScrollFrame)
    ->Iterations(1)
    ->Repetitions(2000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", P99)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glyphora
