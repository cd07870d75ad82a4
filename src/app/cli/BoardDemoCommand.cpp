/*
 * Plays a scripted game on one level file in a window, ends at a fixed frame, optionally with a
 * screenshot, and prints a short report. Options are turned into a count of found words and a
 * length of trace, then the scene is built by hand: templates first, then title, snarelet, well,
 * board and popup overlay. The board is filled only after its fields are set. From then on an
 * input callback reads the manual clock's frame number and decides what happens: select a word,
 * press, or move the pointer. Since every step hangs on frame numbers, the same arguments give the
 * same sequence of input.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"
#include "app/cli/DemoWindow.h"
#include "core/model/LevelJson.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/files/AssetsRoot.h"
#include "engine/loop/Engine.h"
#include "engine/style/Style.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/views/ScreenTracker.h"
#include "engine/views/ViewRegistry.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CellSpriteArt.h"
#include "game/board/CellTemplates.h"
#include "game/board/CurrentWordGridMessage.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/board/GridMessage.h"
#include "game/board/Snarelet.h"
#include "game/board/WordColorFactory.h"

namespace glyphora::cli {
namespace {

// Frames of the scripted play: the cells appear, the found words are selected one a frame, then the
// trace is pressed and moved cell by cell, and the picture is taken once the bubble has settled.
constexpr uint64_t FIRST_FOUND_FRAME = 40;
// Found words take frames from 40 on, one each, so up to 30 of them are selected before the press
// at 70.
constexpr uint64_t PRESS_FRAME = 70;
// Frames left between the last pointer move and the end of the run.
constexpr uint64_t SETTLE_FRAMES = 20;

// Anchors the node to the parent's (0, 0) corner and gives the position of its centre, hence the
// half sizes. The rect {20, 40, 500, 50} becomes size 500 x 50 at (270, 65).
Node& Pinned(Node& parent, const Rect& rect) {
    Node& node = parent.GetWorld().CreateNode("Part", &parent);
    node.Transform().anchorMin = node.Transform().anchorMax = {0.0f, 0.0f};
    node.Transform().sizeDelta = {rect.width, rect.height};
    node.Transform().anchoredPosition = {rect.x + rect.width / 2, rect.y + rect.height / 2};
    return node;
}

// Failures are CliErrors, so the user sees the command's usage line along with the message.
LevelData ReadLevel(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw CliError("cannot read " + path);
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the check below
    // turns into a message that names the file.
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    if (json.is_discarded()) {
        throw CliError(path + " is not JSON");
    }
    // The output of `compose` (the level under "levelData") or a level alone; played without its
    // statistics, which a demo must not record.
    const LevelData level = LevelDataFromJson(json.contains("levelData") ? json.at("levelData") : json);
    return LevelData(level.GridDimen(), level.Words(), level.PackWord(), nullptr);
}

}  // namespace

// Needs every option taken before the positionals are checked, and the whole command line resolved
// against the level before a window is opened, apart from the template name, which needs the
// registered templates.
int RunBoardDemoCommand(CliArguments& arguments, std::ostream& out) {
    const std::optional<std::string> levelFile = arguments.TakeOption("--level");
    const std::optional<std::string> screenshot = arguments.TakeOption("--screenshot");
    const std::optional<std::string> foundOption = arguments.TakeOption("--found");
    const std::optional<std::string> traceOption = arguments.TakeOption("--trace");
    const std::optional<std::string> hintsOption = arguments.TakeOption("--hints");
    const std::optional<std::string> cellTemplate = arguments.TakeOption("--cells");
    // Positionals() is asked first and throws on an option nobody took, so a mistyped option is
    // named even when --level is missing too.
    if (!arguments.Positionals().empty() || !levelFile) {
        throw CliError("expected --level FILE");
    }
    const LevelData level = ReadLevel(*levelFile);
    const auto wordCount = static_cast<int32_t>(level.Words().size());
    // Two words by default, held to 0..wordCount: for a level of 5 words, --found 9 gives 5 and
    // --found -1 gives 0.
    const int32_t found =
        std::clamp(foundOption ? CliArguments::ParseInt32(*foundOption, "--found") : 2, 0, wordCount);
    // The trace runs over the first word that is not selected as found. With 2 found that is
    // Words()[2]; when all words are found there is none and the trace is skipped.
    const LevelWord* traced = found < wordCount ? &level.Words()[static_cast<std::size_t>(found)] : nullptr;
    // Three letters by default, at least one and at most the whole word; 0 stands for no traced
    // word.
    const int32_t traceLength =
        traced == nullptr ? 0
                          : std::clamp(traceOption ? CliArguments::ParseInt32(*traceOption, "--trace") : 3, 1,
                                       static_cast<int32_t>(traced->Letters().size()));
    // A missing assets folder is not a mistake in the command line, so it is a plain
    // runtime_error: exit code 1 and no usage line.
    const std::filesystem::path assets = FindAssetsRoot().value_or(std::filesystem::path());
    if (assets.empty()) {
        throw std::runtime_error("no assets folder found (set GLYPHORA_ASSETS)");
    }

    // The script drives the window; it does not follow resizes.
    DemoWindow demo(assets, {{}, 0.0f, false});
    const StyleSheet style;
    // Game time steps 1/60 s a frame whatever the display does, so the script's timing holds.
    ManualClock clock;
    Engine engine(clock);
    World& world = engine.GetWorld();
    AnimationSystem animation(engine);
    PointerDispatcher dispatcher(engine, demo.Frame());
    world.SetCanvasRect(demo.Layout().CanvasRect());
    // Templates have to be registered before the snarelet is instantiated and before --cells is
    // looked up below.
    CellTemplates::Register(world.Templates(), CellSprites::Register(demo.Renderer()), style);
    BoardTemplates::Register(world.Templates());

    // The game screen: a title line, the catcher, the board in its well.
    Node& canvas = world.CreateNode("Canvas");
    canvas.AddBehaviour<Canvas>();
    Node& screen = world.CreateNode("Game", &canvas);
    screen.Transform().Stretch();
    screen.AddTag(GameCellBase::GAME_SCREEN_TAG);
    screen.AddBehaviour<WordColorFactory>();
    Label& title = Pinned(screen, {20, 40, 500, 50}).AddBehaviour<Label>();
    title.text = "Glyphora";
    title.font = style.type.title;
    title.color = style.palette.text;
    Node& snareletNode = *world.Instantiate(BoardTemplates::SNARELET, &screen);
    snareletNode.Transform().anchorMin = snareletNode.Transform().anchorMax = {0.5f, 0.0f};
    snareletNode.Transform().anchoredPosition = {0.0f, 160.0f};
    // The well and the board share the centre (270, 506); 512 against 500 units leaves a rim of 6
    // on each side.
    Node& well = Pinned(screen, {14, 250, 512, 512});
    Image& wellImage = well.AddBehaviour<Image>();
    wellImage.color = style.palette.surfaceSunken;
    wellImage.cornerRadius = style.radii.panel;
    wellImage.raycastTarget = false;
    Node& boardNode = Pinned(screen, {20, 256, 500, 500});
    Node& grid = world.CreateNode("Grid", &boardNode);
    grid.Transform().Stretch();

    ScreenTracker screens;
    ViewRegistry views(screens);
    Node& overlay = world.CreateNode("Popups");
    overlay.Transform().Stretch();
    overlay.SetDrawLayer(1000);
    overlay.AddBehaviour<Canvas>();
    GridMessage::Create(views, overlay, nullptr);
    // The bubble sits between the catcher and the board.
    RectTransform& bubble = CurrentWordGridMessage::Create(views, overlay).GetNode().Transform();
    bubble.anchorMin = bubble.anchorMax = {0.5f, 0.215f};
    bubble.anchoredPosition = {0.0f, 0.0f};

    // The behaviour is added first and wired up through its fields; all of them, the cell template
    // included, are set before PopulateGrid builds the board.
    auto& board =
        boardNode.AddBehaviour<GameGrid>(GameGrid::Services{dispatcher, engine.Application(), &views});
    board.gridRoot = grid;
    board.snareletObject = snareletNode;
    board.snarelet = *snareletNode.GetBehaviour<Snarelet>();
    board.maxCellWidth = board.maxCellHeight = 110;
    if (cellTemplate) {
        // Checked here so that a wrong name ends as a usage error before the grid is populated.
        if (world.Templates().Find(*cellTemplate) == nullptr) {
            throw CliError("unknown cell template " + *cellTemplate);
        }
        board.cellTemplate = *cellTemplate;
    }
    board.PopulateGrid(level, true);
    // Letter hints on the first letters of the level's last word, as the hint button leaves them.
    const int32_t hints = hintsOption ? CliArguments::ParseInt32(*hintsOption, "--hints") : 0;
    std::vector<LetterPosition> hinted;
    // The empty vector stands in when the level has no words, as back() needs at least one. The
    // chosen list is a temporary that lives for the whole loop.
    for (const Letter& letter : wordCount > 0 ? level.Words().back().Letters() : std::vector<Letter>{}) {
        // A count of zero or below collects nothing, and one beyond the word's length collects all
        // its letters.
        if (static_cast<int32_t>(hinted.size()) < hints) {
            hinted.push_back(letter.Position());
        }
    }
    board.RestoreHints(hinted);

    // With a trace of 3 the run ends at 70 + 1 + 3 + 20 = 94, without a trace at 91. The extra 1
    // is the press frame.
    const uint64_t shotFrame = PRESS_FRAME + 1 + static_cast<uint64_t>(traceLength) + SETTLE_FRAMES;
    // The callback captures this function's locals by reference, which holds because the run
    // finishes inside this function.
    demo.OnInput([&] {
        const uint64_t now = clock.FrameCount();
        // With 2 found words, frame 40 selects Words()[0] and frame 41 selects Words()[1].
        if (now >= FIRST_FOUND_FRAME && now < FIRST_FOUND_FRAME + static_cast<uint64_t>(found)) {
            board.SelectWord(level.Words()[static_cast<std::size_t>(now - FIRST_FOUND_FRAME)]);
        }
        if (traced != nullptr && now >= PRESS_FRAME &&
            now <= PRESS_FRAME + static_cast<uint64_t>(traceLength)) {
            // The press, a frame on the first cell, then one cell a frame.
            const std::size_t index =
                now == PRESS_FRAME ? 0 : static_cast<std::size_t>(now - PRESS_FRAME - 1);
            // For a trace of 3: frame 70 presses letter 0, 71 moves on letter 0, 72 on letter 1
            // and 73 on letter 2.
            const Letter& letter = traced->Letters()[index];
            // The position comes from the live cell each frame, so the pointer lands where the
            // cell is then. Where there is no cell, the frame passes without an event.
            const GameCellBase* cell = board.CellAt(letter.Position().X(), letter.Position().Y());
            if (cell != nullptr) {
                demo.Frame().Push(
                    {now == PRESS_FRAME ? InputEventType::PointerDown : InputEventType::PointerMove,
                     cell->GetNode().WorldPosition(),
                     {}});
            }
        }
    });
    // Without a screenshot the run still ends where the picture would be taken.
    demo.EndAt(shotFrame, screenshot);
    // No PointerUp is ever pushed, so the script leaves the trace held when the run ends.
    const bool saved = demo.Run(engine, style.palette.background);

    // The found and traced numbers are read from the board after the run, not from the options, so
    // they show what the board really accepted.
    return PrintDemoReport({{"board", level.GridDimen()},
                            {"words", wordCount},
                            {"found", board.GetFoundWords().size()},
                            {"traced", board.SelectedCells().size()}},
                           screenshot, saved, out);
}

}  // namespace glyphora::cli
