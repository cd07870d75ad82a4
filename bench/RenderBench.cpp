// One frame of a 9 × 9 board of lettered rounded cells under a header, drawn through the engine's
// Renderer, against the floor of the same picture made of plain SDL calls: square cells and glyph
// textures rendered in advance. Both run in one process on one window, so they share the driver.
//
// A frame is clear + draw + a one-pixel read-back, which waits until the driver has really drawn (an
// accelerated driver queues work otherwise); with Arg(1) the present is timed too, with Arg(0) both sides
// present outside the time. Each benchmark reports the per-frame median and 99th percentile as counters.
// The board frames are drawn whole every time (KeepUnchangedPixels off), so they compare the drawing
// itself. BM_GameScreenFrameWithHeldTrace runs the real game instead: its game screen (GameDialog) on an
// 8 × 8 pack level, a trace of eight cells held, every frame the engine's whole frame drawn through the
// widget tree into the same window and presented, as the game draws it (on the software driver, only
// where the frame changed).
// Needs a display: run it under `xvfb-run -a -s "-screen 0 1080x1920x24"` (SDL_RENDER_DRIVER=software
// for the software driver); without one every benchmark is skipped with a message.
#include "app/Game.h"
#include "core/generation/composition/LevelComposer.h"
#include "core/generation/levels/AbstractLevelManager.h"
#include "data/packs/PacksDataManager.h"
#include "engine/files/AssetsRoot.h"
#include "engine/render/LayoutScaler.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/style/Style.h"
#include "engine/text/Utf.h"
#include "engine/ui/Canvas.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/screen/GameDialog.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"
#include "platform/store/PreferenceStore.h"

#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

constexpr int BOARD = 9;
constexpr float LETTER_SCALE = 0.5f;
const char* const ALPHABET = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ";

struct Scene {
    Rect header{0, 0, 540, 120};
    Rect board{20, 200, 500, 500};
    float cell = 0.0f;
    float gap = 0.0f;
    std::vector<std::string> letters;

    Scene() {
        gap = board.width / (BOARD * 10.0f + (BOARD - 1));  // a gap is a tenth of a cell
        cell = gap * 10.0f;
        const std::u16string alphabet = ToUtf16(ALPHABET);
        for (int i = 0; i < BOARD * BOARD; ++i) {
            letters.push_back(
                ToUtf8(std::u16string(1, alphabet[static_cast<size_t>(i * 7) % alphabet.size()])));
        }
    }
    Rect Cell(int index) const {
        return {board.x + static_cast<float>(index % BOARD) * (cell + gap),
                board.y + static_cast<float>(index / BOARD) * (cell + gap), cell, cell};
    }
};

// The window and both ways of drawing into it, made once for the whole run.
struct Bench {
    SdlContext context{true};
    SdlWindow window{WindowOptions{.vsync = false}};
    SdlRenderer renderer{window.Renderer(), FindAssetsRoot().value_or(std::filesystem::path())};
    LayoutScaler layout;
    Scene scene;
    StyleSheet style;

    Bench() { layout.Update(window.PixelSize()); }
};

Bench* TheBench(std::string& error) {
    static std::unique_ptr<Bench> bench;
    static std::string failure;
    if (!bench && failure.empty()) {
        // Mesa's software GL allocates and frees large buffers at every flush. With glibc's adaptive
        // trimming that cost (page faults on fresh memory) falls on whichever benchmark runs while the
        // thresholds are still low, which says nothing about the drawing; fixed thresholds keep it out.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        try {
            bench = std::make_unique<Bench>();
        } catch (const std::exception& exception) {
            failure = std::string("no display, run under xvfb-run: ") + exception.what();
        }
    }
    error = failure;
    return bench.get();
}

// Waits for the driver to finish the frame by reading one pixel back; presents when asked.
void FinishFrame(SDL_Renderer* renderer, bool present) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
    if (present) {
        SDL_RenderPresent(renderer);
    }
}

// Times `frame` once per iteration (then runs `untimed`) and reports the per-frame median and 99th
// percentile in microseconds. The benchmarks use manual time: only `frame` counts.
template <typename Frame, typename Untimed>
void TimeFrames(benchmark::State& state, Frame frame, Untimed untimed) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
        untimed();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_BoardFrameThroughRenderer(benchmark::State& state) {
    std::string error;
    Bench* bench = TheBench(error);
    if (!bench) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer& renderer = bench->renderer;
    const Scene& scene = bench->scene;
    const Palette& palette = bench->style.palette;
    const Font letterFont{FontWeight::ExtraBold, scene.cell * LETTER_SCALE};
    const float radius = scene.cell * 0.18f;
    const bool present = state.range(0) != 0;
    bench->renderer.KeepUnchangedPixels(false);
    state.SetLabel(bench->window.RendererName());
    TimeFrames(
        state,
        [&] {
            renderer.BeginFrame(bench->layout, palette.background);
            renderer.FillRoundedRect(scene.header, 24.0f, palette.surface);
            renderer.DrawText("Glyphora", bench->style.type.title, scene.header, {}, palette.text);
            for (int i = 0; i < BOARD * BOARD; ++i) {
                const Rect cell = scene.Cell(i);
                const bool found = i % 5 == 0;
                renderer.FillRoundedRect(cell, radius, found ? palette.wordColors[1] : palette.cellFace);
                renderer.DrawText(scene.letters[static_cast<size_t>(i)], letterFont, cell, {},
                                  found ? palette.textOnColor : palette.cellText);
            }
            FinishFrame(bench->window.Renderer(), false);
            if (present) {
                renderer.EndFrame();
            }
        },
        [&] {
            renderer.EndFrame();  // presents and ages the text cache; outside the time when not presenting
        });
}

// Glyph textures in their final colours, rendered once, as a game without our layer would cache them.
struct PlainTextures {
    std::vector<SDL_Texture*> letters;  // per cell
    SDL_Texture* title = nullptr;
    std::vector<SdlPtr<SDL_Texture>> owned;
};

SDL_Texture* Render(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, Color color,
                    std::vector<SdlPtr<SDL_Texture>>& owned) {
    const SdlPtr<SDL_Surface> surface(
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
    owned.emplace_back(SDL_CreateTextureFromSurface(renderer, surface.get()));
    return owned.back().get();
}

void BM_BoardFramePlainSdl(benchmark::State& state) {
    std::string error;
    Bench* bench = TheBench(error);
    if (!bench) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_Renderer* sdl = bench->window.Renderer();
    const Scene& scene = bench->scene;
    const Palette& palette = bench->style.palette;
    const float scale = bench->layout.Scale();
    const auto assets = FindAssetsRoot().value_or(std::filesystem::path());
    const SdlPtr<TTF_Font> letterFont(
        TTF_OpenFont((assets / SdlText::FONT_FILES[2]).c_str(),
                     static_cast<int>(scene.cell * LETTER_SCALE * scale + 0.5f)));
    const SdlPtr<TTF_Font> titleFont(
        TTF_OpenFont((assets / SdlText::FONT_FILES[2]).c_str(),
                     static_cast<int>(bench->style.type.title.size * scale + 0.5f)));
    if (!letterFont || !titleFont) {
        state.SkipWithError("cannot open the bundled font");
        return;
    }
    PlainTextures textures;
    textures.title = Render(sdl, titleFont.get(), "Glyphora", palette.text, textures.owned);
    std::vector<SDL_Rect> cells;
    std::vector<SDL_Rect> glyphs;
    for (int i = 0; i < BOARD * BOARD; ++i) {
        const bool found = i % 5 == 0;
        SDL_Texture* glyph = Render(sdl, letterFont.get(), scene.letters[static_cast<size_t>(i)],
                                    found ? palette.textOnColor : palette.cellText, textures.owned);
        textures.letters.push_back(glyph);
        const Rect cell = bench->layout.ToWindow(scene.Cell(i));
        cells.push_back({static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.width),
                         static_cast<int>(cell.height)});
        int width = 0;
        int height = 0;
        SDL_QueryTexture(glyph, nullptr, nullptr, &width, &height);
        glyphs.push_back({cells.back().x + (cells.back().w - width) / 2,
                          cells.back().y + (cells.back().h - height) / 2, width, height});
    }
    const Rect header = bench->layout.ToWindow(scene.header);
    const SDL_Rect headerPixels{0, 0, static_cast<int>(header.width), static_cast<int>(header.height)};
    int titleWidth = 0;
    int titleHeight = 0;
    SDL_QueryTexture(textures.title, nullptr, nullptr, &titleWidth, &titleHeight);
    const SDL_Rect titlePixels{(headerPixels.w - titleWidth) / 2, (headerPixels.h - titleHeight) / 2,
                               titleWidth, titleHeight};
    const bool present = state.range(0) != 0;
    state.SetLabel(bench->window.RendererName());
    TimeFrames(
        state,
        [&] {
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, palette.background.r, palette.background.g, palette.background.b,
                                   255);
            SDL_RenderClear(sdl);
            SDL_SetRenderDrawColor(sdl, palette.surface.r, palette.surface.g, palette.surface.b, 255);
            SDL_RenderFillRect(sdl, &headerPixels);
            SDL_RenderCopy(sdl, textures.title, nullptr, &titlePixels);
            for (size_t i = 0; i < cells.size(); ++i) {
                const Color face = i % 5 == 0 ? palette.wordColors[1] : palette.cellFace;
                SDL_SetRenderDrawColor(sdl, face.r, face.g, face.b, 255);
                SDL_RenderFillRect(sdl, &cells[i]);
                SDL_RenderCopy(sdl, textures.letters[i], nullptr, &glyphs[i]);
            }
            FinishFrame(sdl, present);
        },
        [&] {
            if (!present) {
                SDL_RenderPresent(sdl);  // as the engine's EndFrame does, outside the time
            }
        });
}

// The game, Russian, in a fresh data folder, drawing into the benchmark's window.
class GameScreen {
public:
    static constexpr int SIDE = 8;

    explicit GameScreen(Bench& bench) : bench(bench) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // A player who started before: the device measurement (a fixed second) is stored.
        PreferenceStore::OpenFile(dataDir / "preferences.sqlite")->SetString("PerformanceIndex", "900000");
        GameOptions options;
        options.headless = true;  // no sound card wanted; the drawing is the window's
        options.language = "ru";
        options.splashDelay = 0.0f;
        options.dataDir = dataDir;
        GameOverrides overrides;
        overrides.assetsRoot = FindAssetsRoot();
        overrides.opener = std::make_unique<RecordingAddressOpener>();
        overrides.renderer = &bench.renderer;
        bench.renderer.KeepUnchangedPixels(true);
        game.emplace(options, std::move(overrides));
        game->GetWorld().SetCanvasRect(bench.layout.CanvasRect());
        draw = game->GetEngine().AddHook(FrameHook::Draw, [this] {
            this->bench.renderer.BeginFrame(this->bench.layout, style.palette.background);
            DrawCanvases(game->GetWorld(), this->bench.renderer);
            this->bench.renderer.Flush();
            FinishFrame(this->bench.window.Renderer(), false);
            this->bench.renderer.EndFrame();
        });
        RunUntil([this] { return game->IsFullyShown("Main"); });
        const std::string packId = PackOfDimen();
        if (packId.empty()) {
            error = "no pack level of an 8 x 8 board";
            return;
        }
        // A returning player: a tutorial's overlay would take the presses.
        game->Store().SetInt(FirstTutorial::FLAG_KEY, 1);
        game->Store().SetInt(BonusTutorial::FLAG_KEY, 1);
        GameDialog::Show(packId, true);
        RunUntil([this] { return Board() != nullptr && Board()->CellAt(SIDE - 1, SIDE - 1) != nullptr; });
        // The cells' appearance runs out.
        RunSeconds(2.0);
        // A snaking trace of eight cells: four along the first row, down, and back along the second.
        Push(InputEventType::PointerDown, At(0, 0));
        for (const auto& [x, y] : TRACE) {
            Push(InputEventType::PointerMove, At(x, y));
        }
        if (Board() == nullptr || Board()->SelectedCells().size() != TRACE.size()) {
            error = "the trace did not hold";
        }
    }
    ~GameScreen() {
        draw = {};
        game.reset();
        std::filesystem::remove_all(dataDir);
    }

    // One frame with the finger on the last cell or the one before, so the trace backs up or extends.
    void RockFrame() {
        rocked = !rocked;
        Push(InputEventType::PointerMove, rocked ? At(1, 1) : At(1, 0));
    }
    bool TraceHeld() const {
        return Board() != nullptr && Board()->SelectedCells().size() + 1 >= TRACE.size();
    }
    GameGrid* Board() const {
        const GameDialog* screen = GameDialog::Instance();
        return screen != nullptr ? screen->GetNode().GetBehaviourInChildren<GameGrid>() : nullptr;
    }

    std::string error;

private:
    static constexpr std::array<std::pair<int, int>, 8> TRACE{
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}};

    template <typename Done>
    void RunUntil(Done done) {
        for (int frame = 0; frame < 20000 && !done(); ++frame) {
            game->RunFrame();
        }
    }
    void RunSeconds(double seconds) {
        const double until = game->GetClock().GameTime() + seconds;
        RunUntil([&] { return game->GetClock().GameTime() >= until; });
    }
    // The progress of the first pack whose next level has an 8 × 8 board, as the composition benchmark
    // finds it.
    static std::string PackOfDimen() {
        AbstractLevelManager& manager = LevelComposer::CurrentLevelManager();
        for (const PackData& pack : PacksDataManager::Instance().Packs()) {
            for (int32_t level = 0; level < pack.LevelsAmount; ++level) {
                PacksDataManager::SetPackProgress(pack.Id, level, true);
                if (manager.GetLevelDescriptor(pack.Id).BoardDimen() == SIDE) {
                    return pack.Id;
                }
            }
            PacksDataManager::SetPackProgress(pack.Id, 0, true);
        }
        return {};
    }
    // A cell's point off its exact middle, where its four quarters meet.
    Vec2 At(int x, int y) const {
        const GameCellBase* cell = Board() != nullptr ? Board()->CellAt(x, y) : nullptr;
        if (cell == nullptr) {
            return {};
        }
        const Rect bounds = cell->GetNode().WorldBounds();
        return {bounds.x + bounds.width * 0.6f, bounds.y + bounds.height * 0.6f};
    }
    void Push(InputEventType type, Vec2 at) {
        game->Input().Push({type, at, {}});
        game->RunFrame();
    }

    Bench& bench;
    StyleSheet style;
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "glyphora-bench-render";
    std::optional<Game> game;
    Subscription draw;
    bool rocked = false;
};

// The busiest moment of the game screen: a frame of the whole game (update, ray cast, reconnection,
// animators, drawing through the widget tree, read-back and present) while the trace is held.
void BM_GameScreenFrameWithHeldTrace(benchmark::State& state) {
    std::string error;
    Bench* bench = TheBench(error);
    if (!bench) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameScreen screen(*bench);
    if (!screen.error.empty()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    state.SetLabel(bench->window.RendererName());
    TimeFrames(
        state, [&] { screen.RockFrame(); }, [] {});
    if (!screen.TraceHeld()) {
        state.SkipWithError("the trace was lost");
    }
}

BENCHMARK(BM_GameScreenFrameWithHeldTrace)
    ->Iterations(600)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameThroughRenderer)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFramePlainSdl)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glyphora
