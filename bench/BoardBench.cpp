#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/LevelData.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/input/InputFrame.h"
#include "engine/loop/Engine.h"
#include "engine/render/LayoutScaler.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CellSpriteArt.h"
#include "game/board/CellTemplates.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/board/WordColorFactory.h"

namespace glyphora {
namespace {

constexpr int SIDE = 8;
constexpr float CELL = 60.0f;
constexpr Vec2 ORIGIN{30.0f, 200.0f};

// An 8 × 8 level of eight row words (the board does not care how the words lie).
LevelData RowsLevel() {
    std::vector<LevelWord> words;
    for (int x = 0; x < SIDE; ++x) {
        std::vector<LetterPosition> cells;
        std::u16string text;
        for (int y = 0; y < SIDE; ++y) {
            cells.emplace_back(x, y);
            text.push_back(static_cast<char16_t>(u'а' + (x * SIDE + y) % 32));
        }
        words.emplace_back(text, cells);
    }
    return LevelData(SIDE, std::move(words), u"", nullptr);
}

Vec2 At(int x, int y) {
    return {ORIGIN.x + (static_cast<float>(y) + 0.5f) * CELL,
            ORIGIN.y + (static_cast<float>(x) + 0.5f) * CELL};
}

// A game screen with an 8 × 8 board of four-part cells on the headless engine, no drawing.
class HeldTrace {
public:
    HeldTrace() {
        world.SetCanvasRect(layout.CanvasRect());
        Node& canvas = world.CreateNode("Canvas");
        canvas.AddBehaviour<Canvas>();
        CellTemplates::Register(world.Templates(), sprites);
        BoardTemplates::Register(world.Templates());
        Node& screen = world.CreateNode("Game", &canvas);
        screen.Transform().Stretch();
        screen.AddTag(GameCellBase::GAME_SCREEN_TAG);
        screen.AddBehaviour<WordColorFactory>();
        Node& boardNode = world.CreateNode("Board", &screen);
        boardNode.Transform().anchorMin = boardNode.Transform().anchorMax = {0.0f, 0.0f};
        boardNode.Transform().sizeDelta = {SIDE * CELL, SIDE * CELL};
        boardNode.Transform().anchoredPosition = {ORIGIN.x + SIDE * CELL / 2, ORIGIN.y + SIDE * CELL / 2};
        Node& grid = world.CreateNode("Grid", &boardNode);
        grid.Transform().Stretch();
        board = &boardNode.AddBehaviour<GameGrid>(GameGrid::Services{dispatcher, engine.Application()});
        board->gridRoot = grid;
        board->PopulateGrid(RowsLevel(), true);
        Frames(40, {});
        // Hold a snaking trace of eight cells: row 0 across four, down, and back along row 1.
        Frame({{InputEventType::PointerDown, At(0, 0), {}}});
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}) {
            Frame({{InputEventType::PointerMove, At(x, y), {}}});
        }
    }

    void Frame(const std::vector<InputEvent>& events) {
        input.BeginFrame();
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        engine.RunFrame();
    }
    void Frames(int count, const std::vector<InputEvent>& events) {
        for (int i = 0; i < count; ++i) {
            Frame(events);
        }
    }

    ManualClock clock;
    Engine engine{clock};
    World& world = engine.GetWorld();
    InputFrame input;
    PointerDispatcher dispatcher{engine, input};
    AnimationSystem animation{engine};
    LayoutScaler layout{};
    RecordingRenderer renderer;
    CellSprites sprites = CellSprites::Register(renderer);
    GameGrid* board = nullptr;
};

// One frame while the trace is held and the finger rocks between its last two cells, so every frame
// backs up or extends the trace: the update, the ray cast and a full disconnect and reconnect.
void BM_BoardFrameWithHeldTrace(benchmark::State& state) {
    HeldTrace scene;
    bool back = true;
    for (auto _ : state) {
        scene.Frame({{InputEventType::PointerMove, back ? At(1, 1) : At(1, 0), {}}});
        back = !back;
    }
    if (scene.board->SelectedCells().size() < 7) {
        state.SkipWithError("the trace was lost");
    }
}
BENCHMARK(BM_BoardFrameWithHeldTrace)->Unit(benchmark::kMicrosecond);

// A frame with the trace held still: the update and the ray cast only.
void BM_BoardFrameWithStillTrace(benchmark::State& state) {
    HeldTrace scene;
    for (auto _ : state) {
        scene.Frame({});
    }
    if (scene.board->SelectedCells().size() != 8) {
        state.SkipWithError("the trace was lost");
    }
}
BENCHMARK(BM_BoardFrameWithStillTrace)->Unit(benchmark::kMicrosecond);

// Opening a level: populating the 8 × 8 board and its first frame (cells built and laid out).
void BM_BoardPopulate(benchmark::State& state) {
    HeldTrace scene;
    const LevelData level = RowsLevel();
    for (auto _ : state) {
        scene.board->PopulateGrid(level, true);
        scene.Frame({});
        // The old cells' disappearance runs out of the clock.
        state.PauseTiming();
        scene.Frames(20, {});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardPopulate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glyphora
