/*
 * Times single frames of a widget tree, a header above a lettered grid, first with no input and
 * then with a finger held down. Both benchmarks share one screen that is built on first use and
 * lives until the program ends, so whatever state one run leaves behind is what the next one
 * starts from. A frame begins with its input events being queued; the engine then runs, the grid's
 * behaviour ray casts if the pointer is held, and the draw hook records the canvases' commands.
 * The timings are collected as one sample per frame and reduced to aggregates with an added 99th
 * percentile.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/headless/RecordingRenderer.h"
#include "engine/input/InputFrame.h"
#include "engine/loop/Engine.h"
#include "engine/render/LayoutScaler.h"
#include "engine/style/Style.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Raycast.h"

namespace glyphora {
namespace {

constexpr int BOARD_SIZE = 9;

// Ray casts at the held pointer every frame, as the board does.
class BoardReader final : public Behaviour {
public:
    explicit BoardReader(const PointerDispatcher& dispatcher) : dispatcher(dispatcher) {}
    // A running total over the screen's life, not a per-frame count; the tracing benchmark reads
    // it at the end so the ray casts have a used result.
    std::size_t hits = 0;

protected:
    void Update() override {
        if (dispatcher.Pointer().held) {
            hits += RaycastAll(GetWorld(), dispatcher.Pointer().position).size();
        }
    }

private:
    const PointerDispatcher& dispatcher;
};

// The game screen's heaviest UI: a header and a 9 × 9 board of rounded, lettered cells, drawn every
// frame into the recording renderer (no pixels: the cost measured is the engine's and the widgets').
class BoardScreen {
public:
    BoardScreen() {
        const StyleSheet style;
        world.SetCanvasRect(layout.CanvasRect());
        Node& canvas = world.CreateNode("Canvas");
        canvas.AddBehaviour<Canvas>();
        Node& header = Pinned(canvas, {20, 20, 500, 60});
        AddLabel(Pinned(header, {0, 0, 500, 40}), "Glyphora", style.type.title);
        AddLabel(Pinned(header, {0, 40, 500, 20}), "Pack 3 · Уровень 12 из 40", style.type.caption);
        Node& coins = Pinned(header, {380, 0, 120, 40});
        coins.AddBehaviour<Image>().cornerRadius = 20;
        AddLabel(Pinned(coins, {30, 0, 90, 40}), "1 250", style.type.body);

        Node& well = Pinned(canvas, {20, 120, 500, 500});
        well.AddBehaviour<Image>().cornerRadius = style.radii.panel;
        Node& gridNode = world.CreateNode("Grid", &well);
        gridNode.Transform().Stretch();
        GridLayout& grid = gridNode.AddBehaviour<GridLayout>();
        // Nine cells of 50 and eight gaps of 5 take 490 of the well's 500 units, so centring
        // leaves 5 on each side.
        grid.cellSize = {50, 50};
        grid.spacing = {5, 5};
        grid.columnCount = BOARD_SIZE;
        grid.childAlignment = ChildAlignment::MiddleCenter;
        const Font letter{style.type.cellLetterWeight, 25};
        for (int i = 0; i < BOARD_SIZE * BOARD_SIZE; ++i) {
            Node& cell = world.CreateNode("Cell", &gridNode);
            Image& face = cell.AddBehaviour<Image>();
            face.cornerRadius = style.radii.cell;
            face.edgeDepth = 3;
            Node& text = world.CreateNode("Letter", &cell);
            text.Transform().Stretch();
            // The row length is odd, so the letters alternate down the columns as well as along
            // the rows: 41 cells get the Cyrillic letter and 40 the Latin one.
            AddLabel(text, i % 2 == 0 ? "Ж" : "W", letter);
        }
        reader = &gridNode.AddBehaviour<BoardReader>(dispatcher);
        drawHook = engine.AddHook(FrameHook::Draw, [this] {
            renderer.BeginFrame(layout, Color{0, 0, 0, 255});
            DrawCanvases(world, renderer);
            renderer.EndFrame();
        });
        // Ten frames without input run here, so the first layout and drawing of the new tree fall
        // outside the timed loops.
        for (int i = 0; i < 10; ++i) {
            Frame({});
        }
    }

    void Frame(const std::vector<InputEvent>& events) {
        // The input frame is opened before the events are pushed, and the engine runs last so that
        // it sees them in this same frame.
        input.BeginFrame();
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        engine.RunFrame();
    }

    std::size_t Draws() const { return renderer.Commands().size(); }
    std::size_t Hits() const { return reader->hits; }

private:
    Node& Pinned(Node& parent, const Rect& rect) {
        Node& node = world.CreateNode("Node", &parent);
        RectTransform& transform = node.Transform();
        // With anchors and pivot at zero, the rectangle is an offset from the parent's corner plus
        // a size: the coins at 380, 0 in a header at 20, 20 land at 400, 20 on the canvas.
        transform.anchorMin = transform.anchorMax = transform.pivot = {0, 0};
        transform.anchoredPosition = {rect.x, rect.y};
        transform.sizeDelta = {rect.width, rect.height};
        return node;
    }
    static void AddLabel(Node& node, std::string text, Font font) {
        Label& label = node.AddBehaviour<Label>();
        label.text = std::move(text);
        label.font = font;
    }

    ManualClock clock;
    // Members are built in this order: the engine needs the clock, and the dispatcher needs the
    // engine and the input.
    Engine engine{clock};
    World& world = engine.GetWorld();
    InputFrame input;
    PointerDispatcher dispatcher{engine, input};
    LayoutScaler layout;
    RecordingRenderer renderer;
    // Declared after the layout and renderer its callback uses, so it is destroyed before them.
    Subscription drawHook;
    BoardReader* reader = nullptr;
};

// One repetition is one frame, so the aggregates are the distribution of single frames.
double P99(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    // For 2000 samples the index is 1980, which leaves 19 slower frames above the reported one. At
    // least one sample is required.
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size())))];
}

BoardScreen& Screen() {
    static BoardScreen screen;
    return screen;
}

// A frame with nobody touching the screen: updates, layout pass and drawing.
void BoardFrameIdle(benchmark::State& state) {
    BoardScreen& screen = Screen();
    for (auto _ : state) {
        screen.Frame({});
    }
    state.counters["draws"] = static_cast<double>(screen.Draws());
}

// A frame of a finger tracing across the board: dispatch ray casts and the board's own one on top.
void BoardFrameTracing(benchmark::State& state) {
    BoardScreen& screen = Screen();
    // The press gets its own frame before the timed loop, so the loop measures moves of a pointer
    // already held.
    screen.Frame({{InputEventType::PointerDown, {100, 200}, {}}});
    float x = 100;
    for (auto _ : state) {
        // The finger steps 7 units and returns to 60 once past 480, so it stays between 60 and
        // 487, inside the well's 20 to 520.
        x = x > 480 ? 60 : x + 7;
        screen.Frame({{InputEventType::PointerMove, {x, 200}, {}}});
    }
    // Releases the pointer on the shared screen; otherwise the next run would start with it still
    // held.
    screen.Frame({{InputEventType::PointerUp, {x, 200}, {}}});
    benchmark::DoNotOptimize(screen.Hits());
}

// More iterations per repetition would turn each sample into a mean of several frames and hide
// single slow ones from the percentile.
BENCHMARK(BoardFrameIdle)
    ->Iterations(1)
    ->Repetitions(2000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", P99)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardFrameTracing)
    ->Iterations(1)
    ->Repetitions(2000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", P99)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glyphora
